#include "app/Config.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

namespace qm {
namespace {

struct Field {
  const char* key;
  QString DeploymentConfig::*member;
};

// A row here is what makes a key settable, in the file and in the environment alike. appstreamId
// has no row, so neither can change it.
constexpr Field kFields[] = {
    {"service_url", &DeploymentConfig::serviceBaseAddress},
    {"support_chat_app_id", &DeploymentConfig::supportChatAppId},
    {"support_chat_app_key", &DeploymentConfig::supportChatAppKey},
    {"support_chat_domain", &DeploymentConfig::supportChatDomain},
    {"store_lookup_host", &DeploymentConfig::storeLookupHost},
    {"app_store_page", &DeploymentConfig::appStorePage},
    {"maker_store_page", &DeploymentConfig::makerStorePage},
    {"policy_site", &DeploymentConfig::policySite},
    {"help_site", &DeploymentConfig::helpSite},
    {"support_mail", &DeploymentConfig::supportMail},
};

}  // namespace

// An unknown key changes nothing and is not recorded. A key given twice keeps its last value, and
// an empty value still counts as given.
void DeploymentConfig::apply(const QString& key, const QString& value) {
  for (const Field& f : kFields) {
    if (key != QLatin1String(f.key)) continue;
    this->*f.member = value;
    given << key;
  }
}

bool DeploymentConfig::isSet(const char* key) const { return given.contains(QLatin1String(key)); }

DeploymentConfig DeploymentConfig::load() {
  DeploymentConfig c;
  QString file = qEnvironmentVariable("QUILLMARK_CONFIG");
  if (file.isEmpty())
    file = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
               .filePath(QStringLiteral("quillmark/quillmark.conf"));
  QFile in(file);
  if (in.open(QIODevice::ReadOnly)) {
    c.sources << file;
    for (const QByteArray& raw : in.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw).trimmed();
      if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'[')) continue;
      const qsizetype eq = line.indexOf(u'=');
      if (eq > 0) c.apply(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
  }
  for (const Field& f : kFields) {
    const QString env = QStringLiteral("QUILLMARK_") + QString::fromLatin1(f.key).toUpper();
    if (qEnvironmentVariableIsSet(env.toLatin1().constData())) {
      c.apply(QLatin1String(f.key), qEnvironmentVariable(env.toLatin1().constData()));
      c.sources << env;
    }
  }
  // The help pages come from the service's own site unless they are set
  // apart: a service moved elsewhere takes its help pages with it.
  if (c.isSet("service_url") && !c.isSet("help_site")) {
    const QUrl service(c.serviceBaseAddress);
    if (service.isValid() && !service.host().isEmpty())
      c.helpSite = service.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                       .toString(QUrl::StripTrailingSlash);
  }
  return c;
}

std::optional<QString> refuseWebAddress(const QString& address, const QString& what) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty())
    return QStringLiteral("the %1 \"%2\" is not a valid web address").arg(what, address);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return std::nullopt;
  if (scheme == QLatin1String("http")) {
    if (isLoopbackHost(url.host())) return std::nullopt;
    return QStringLiteral("refusing the %1 \"%2\": plain http is allowed only for loopback hosts; use https")
        .arg(what, address);
  }
  return QStringLiteral("the %1 \"%2\" must use https").arg(what, address);
}

QUrl webPageAddress(const QString& text) {
  // Plain http passes here for any host, unlike in refuseWebAddress().
  QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
    return {};
  return url;
}

std::optional<QString> refuseServiceAddress(const QString& address) {
  const QString what = QStringLiteral("service address");
  if (auto refusal = refuseWebAddress(address, what)) return refusal;
  // The comparison is case-sensitive and includes the last slash, so an address ending in "/api"
  // is refused.
  if (!address.endsWith(QLatin1String("/api/")))
    return QStringLiteral("the service address \"%1\" must end in \"/api/\"").arg(address);
  return std::nullopt;
}

}  // namespace qm
