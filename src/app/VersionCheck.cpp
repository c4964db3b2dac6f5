/*
 * Asks a store over HTTP which version it holds for the app and reports whether that is newer than
 * the running one. isUpdateAvailable checks its inputs, builds the request and hands it to the
 * transport with a callback; the callback sorts the reply by what went wrong, and a reply that
 * decodes goes on to compareVersions. Problems found before sending come back as the return value,
 * those found afterwards inside the UpdateCheck given to the completion.
 */
#include "app/VersionCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "app/Config.h"
#include "platform/HttpTransport.h"

namespace qm {

namespace {

constexpr int kLookupTimeoutMs = 60'000;

// The leading number of a component (0 when it has none) and what follows.
std::pair<qulonglong, QStringView> splitComponent(QStringView part) {
  // isDigit also accepts digits of other scripts, so the code unit must be below 128 as well: 0 to
  // 9 count.
  qsizetype digits = 0;
  while (digits < part.size() && part[digits].isDigit() && part[digits].unicode() < 128) ++digits;
  // Up to 18 digits fit; longer numbers compare by their first 18.
  const qulonglong number = digits ? part.left(std::min<qsizetype>(digits, 18)).toULongLong() : 0;
  return {number, part.mid(digits)};
}

}  // namespace

std::optional<LookupResult> decodeLookupResult(const QByteArray& body) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  if (!document.isObject()) return std::nullopt;
  const QJsonValue results = document.object().value(QLatin1String("results"));
  if (!results.isArray() || results.toArray().isEmpty()) return std::nullopt;
  LookupResult out;
  for (const QJsonValue& entry : results.toArray()) {
    const QJsonValue version = entry.toObject().value(QLatin1String("version"));
    if (out.results.empty() && !version.isString()) return std::nullopt;  // only the first one counts
    // A later entry without a text version is kept with an empty string.
    out.results.push_back({version.toString()});
  }
  return out;
}

int compareVersions(const QString& a, const QString& b) {
  const QList<QStringView> left = QStringView(a).split(u'.');
  const QList<QStringView> right = QStringView(b).split(u'.');
  for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
    const auto [ln, lt] = splitComponent(i < left.size() ? left[i] : QStringView());
    const auto [rn, rt] = splitComponent(i < right.size() ? right[i] : QStringView());
    // 1.10 against 1.9: the first round ties at 1, the second finds 10 above 9 and returns 1.
    if (ln != rn) return ln < rn ? -1 : 1;
    if (lt == rt) continue;
    if (lt.isEmpty()) return 1;  // 2.0 is newer than 2.0-beta
    if (rt.isEmpty()) return -1;
    return lt.compare(rt) < 0 ? -1 : 1;
  }
  return 0;
}

std::optional<VersionError> isUpdateAvailable(HttpTransport& http, const QString& lookupHost, const BundleInfo& bundle,
                                              std::function<void(const UpdateCheck&)> completion) {
  if (bundle.shortVersion.isEmpty() || bundle.identifier.isEmpty()) return VersionError::invalidBundleInfo;
  // The identifier goes into the query as a value: encoded, so that it can
  // add neither parameters nor a path.
  QUrl url(lookupHost + QStringLiteral("lookup"), QUrl::StrictMode);
  if (!url.isValid() || refuseWebAddress(url.toString(), QStringLiteral("store lookup address")))
    return VersionError::invalidBundleInfo;
  // An identifier "a&b" becomes "a%26b" and stays one value.
  url.setQuery(QStringLiteral("bundleId=") + QString::fromLatin1(QUrl::toPercentEncoding(bundle.identifier)),
               QUrl::StrictMode);

  HttpRequest request;
  request.url = url.toString(QUrl::FullyEncoded);
  request.method = "GET";
  request.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache")));
  request.transferTimeoutMs = kLookupTimeoutMs;
  // The callback owns its copy of the version and the completion, as it may run after this
  // function's reference parameters are gone.
  http.send(request, [current = bundle.shortVersion, completion = std::move(completion)](HttpReply reply) {
    UpdateCheck check;
    if (!reply.ok) {
      check.error = VersionError::transport;
      check.errorText = reply.errorText;
    } else if (reply.body.isEmpty()) {
      check.error = VersionError::invalidResponse;
    } else if (QJsonParseError parse;
               QJsonDocument::fromJson(reply.body, &parse).isNull() && parse.error != QJsonParseError::NoError) {
      check.error = VersionError::transport;
      check.errorText = parse.errorString();
    } else if (const std::optional<LookupResult> lookup = decodeLookupResult(reply.body)) {
      // A decoded result has at least one entry, so front() exists. Equal versions compare as 0
      // and give false.
      check.newer = compareVersions(current, lookup->results.front().version) < 0;
    } else {
      check.error = VersionError::invalidResponse;
    }
    completion(check);
  });
  // No error here means that the request was handed over, not that the app is up to date.
  return std::nullopt;
}

}  // namespace qm
