#pragma once
// Is a newer version of the app published? The store's lookup service
// answers with the versions it holds for the app's identifier; the first
// one is compared with the running version, number by number.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qm {

class HttpTransport;

// One match of the store lookup; only its version is read.
struct AppInfo {
  QString version;
};

// The store lookup's reply.
struct LookupResult {
  std::vector<AppInfo> results;
};

enum class VersionError {
  // The reply is empty, not a JSON object, has no `results` list, an empty
  // one, or its first element has no text `version`.
  invalidResponse,
  // The app's version or identifier is missing, or the lookup address
  // cannot be formed or may not be used.
  invalidBundleInfo,
  // The exchange failed, or the reply is not JSON; `errorText` says why.
  transport,
};

// What the running app says about itself.
struct BundleInfo {
  QString shortVersion;  // "1.4.2"
  QString identifier;    // "app.quillmark.desktop"
};

struct UpdateCheck {
  std::optional<bool> newer;  // set when the check succeeded
  std::optional<VersionError> error;
  QString errorText;
};

// The lookup reply read strictly; invalidResponse as above.
std::optional<LookupResult> decodeLookupResult(const QByteArray& body);

// Negative, zero or positive as `a` is older than, the same as or newer
// than `b`. Versions compare by their dot-separated components as numbers
// (1.10 is newer than 1.9; a missing component counts as 0, so 2.0 equals
// 2.0.0); what follows a component's digits compares as text, and a
// component with such a tail ("0-beta") is older than the bare number.
int compareVersions(const QString& a, const QString& b);

// Asks the store at `lookupHost` ("<host>lookup?bundleId=<identifier>",
// https, or http on a loopback host) whether a newer version than
// `bundle.shortVersion` is published. Returns invalidBundleInfo at once,
// without sending or calling `completion`, when the bundle information is
// incomplete or the address may not be used; otherwise calls `completion`
// exactly once, on the main thread.
std::optional<VersionError> isUpdateAvailable(HttpTransport& http, const QString& lookupHost, const BundleInfo& bundle,
                                              std::function<void(const UpdateCheck&)> completion);

}  // namespace qm
