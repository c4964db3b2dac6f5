#pragma once
// `quillmark-cli contacts`: the watched contacts as the service has them now,
// asked as this device.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "Cli.h"
#include "service/Records.h"

namespace qm::cli {

Command contactsCommand();

// One contact as the JSON of `contacts --json` and `watch --json`; times
// in `timeZone`.
QJsonObject contactJson(const userList_Model& contact, const std::string& timeZone);
// The table of `contacts`: id, name, phone, status, last seen.
QByteArray contactsTable(const std::vector<userList_Model>& contacts, const std::string& timeZone);

}  // namespace qm::cli
