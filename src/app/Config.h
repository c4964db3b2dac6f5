#pragma once
// Deployment constants: defaults here, overridden by the config file
// ($XDG_CONFIG_HOME/quillmark/quillmark.conf, or the file named by
// QUILLMARK_CONFIG), then by the environment (QUILLMARK_SERVICE_URL, ...).
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "platform/Reachability.h"

namespace qm {

struct DeploymentConfig {
  // Service base address; ends in "/api/".
  QString serviceBaseAddress = QStringLiteral("http://127.0.0.1:8787/api/");
  // Support chat.
  QString supportChatAppId = QStringLiteral("4b1f0d5e-7c2a-4e8b-9a61-3f5d2c7e8a10");
  QString supportChatAppKey = QStringLiteral("c93a7e22-1d4f-4b6a-8e07-5a2b9f3c6d41");
  QString supportChatDomain = QStringLiteral("support.quillmark.app");
  // Store lookup host (the lookup is "<host>lookup?bundleId=...").
  QString storeLookupHost = QStringLiteral("http://127.0.0.1:8787/");
  // The desktop has no application store: unless a deployment names its
  // store pages, "Rate Us", "More Apps", "Like us" and sharing lead to the
  // project's own page.
  QString appStorePage = QStringLiteral("https://quillmark.app/");
  QString makerStorePage = QStringLiteral("https://quillmark.app/");
  // Web site of the policy documents and the help site.
  QString policySite = QStringLiteral("http://127.0.0.1:8787");
  QString helpSite = QStringLiteral("http://127.0.0.1:8787");
  QString supportMail = QStringLiteral("help@quillmark.app");
  // The AppStream component of an installed package, whose updates the
  // desktop's software centre brings (empty in a build folder).
  QString appstreamId;

  // Where the values came from, for diagnostics.
  QStringList sources;

  // Defaults < config file < environment.
  static DeploymentConfig load();
  // Applies `key = value` pairs (file keys and environment suffixes match
  // the member names in snake case: service_url, help_site, ...).
  void apply(const QString& key, const QString& value);
  // Whether `key` was given (by the file or the environment).
  bool isSet(const char* key) const;

  // The keys the file or the environment gave, in the order they came.
  QStringList given;
};

// Why `address` may not be fetched from, or no value when it may: https
// anywhere, plain http only on loopback hosts. `what` names the address in
// the reason ("service address", "store lookup address").
std::optional<QString> refuseWebAddress(const QString& address, const QString& what);
// A configured page address that parses as http(s) with a host, else an
// invalid address (which opens nothing).
QUrl webPageAddress(const QString& text);
// The same for the service base address, which also ends in "/api/".
std::optional<QString> refuseServiceAddress(const QString& address);

}  // namespace qm
