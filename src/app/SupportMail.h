#pragma once
// The support mail: a body that tells support which build, identity and
// system the user writes from, as a mailto: address for the desktop's mail
// program.
#include <QString>
#include <QUrl>

namespace qm {

QString supportMailBody(const QString& intro, const QString& buildVersion, const QString& identity,
                        const QString& osVersion);
// mailto:<address>?body=<percent-encoded body>; an invalid address when
// `address` is not a plain mail address (so that nothing opens).
QUrl supportMailUrl(const QString& address, const QString& body);

}  // namespace qm
