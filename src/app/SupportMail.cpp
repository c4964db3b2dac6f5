#include "app/SupportMail.h"

#include <QRegularExpression>

namespace qm {

QString supportMailBody(const QString& intro, const QString& buildVersion, const QString& identity,
                        const QString& osVersion) {
  return intro + QStringLiteral("\n \n \n \n \n \nApp Version: ") + buildVersion + QStringLiteral(" ;   \n UUID : ") +
         identity + QStringLiteral(" \n OS Version: ") + osVersion + QStringLiteral(" ");
}

QUrl supportMailUrl(const QString& address, const QString& body) {
  // One recipient, no header of its own: a configured address with "?" or
  // "&" could otherwise add recipients or headers to the mail.
  static const QRegularExpression kAddress(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
  if (!kAddress.match(address).hasMatch()) return {};
  const QByteArray encoded = QUrl::toPercentEncoding(body);
  return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?body=") + QString::fromLatin1(encoded),
              QUrl::StrictMode);
}

}  // namespace qm
