#include "ContactsCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <ostream>

#include "PasscodeLock.h"
#include "ServiceSession.h"
#include "base/DeviceEnv.h"
#include "reports/SessionExport.h"

namespace qm::cli {
namespace {

// What the status column says: the service's status, or that the contact
// has not confirmed its code yet.
QString statusText(const userList_Model& c) {
  if (c.is_verified && *c.is_verified == 0) return QStringLiteral("unverified");
  return c.status.value_or(QString());
}

}  // namespace

QJsonObject contactJson(const userList_Model& c, const std::string& timeZone) {
  QJsonObject o;
  o.insert("id", c.id ? QJsonValue(static_cast<qint64>(*c.id)) : QJsonValue());
  o.insert("name", c.name.value_or(QString()));
  o.insert("phone", c.phone.value_or(QString()));
  o.insert("status", statusText(c));
  o.insert("last_seen", c.last_seen ? QJsonValue(isoWithOffset(*c.last_seen, timeZone)) : QJsonValue());
  o.insert("notifications", c.is_notification.value_or(0) != 0);
  return o;
}

QByteArray contactsTable(const std::vector<userList_Model>& contacts, const std::string& timeZone) {
  if (contacts.empty()) return "No contacts are watched yet.\n";
  std::vector<QStringList> rows{{"ID", "NAME", "PHONE", "STATUS", "LAST SEEN"}};
  for (const userList_Model& c : contacts)
    rows.push_back({c.id ? QString::number(*c.id) : QString(), visibleText(c.name.value_or(QString()).trimmed()),
                    visibleText(c.phone.value_or(QString()).trimmed()), visibleText(statusText(c).trimmed()),
                    c.last_seen ? isoWithOffset(*c.last_seen, timeZone) : QStringLiteral("-")});
  std::vector<qsizetype> widths(rows.front().size(), 0);
  for (const QStringList& row : rows)
    for (qsizetype i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  QString out;
  for (const QStringList& row : rows) {
    QString line;
    for (qsizetype i = 0; i < row.size(); ++i) line += row[i].leftJustified(widths[i] + 2);
    out += line.trimmed() + u'\n';
  }
  return out.toUtf8();
}

namespace {

// The list, as the service has it now, printed once it is there.
Job listContacts(CliContext& ctx, bool json, const std::string& zone, Finish finish) {
  auto session = std::make_shared<ServiceSession>(ctx, "contacts");
  ServiceSession* s = session.get();  // the job holds it until `finish`
  s->open([s, &ctx, json, zone, finish = std::move(finish)](int status) {
    if (status != kExitOk) return finish(status);
    s->contacts([&ctx, json, zone, finish](std::variant<std::vector<userList_Model>, int> list) {
      if (const int* failed = std::get_if<int>(&list)) return finish(*failed);
      const auto& contacts = std::get<std::vector<userList_Model>>(list);
      if (json) {
        QJsonArray array;
        for (const userList_Model& c : contacts) array.append(contactJson(c, zone));
        ctx.io.out << QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
      } else {
        ctx.io.out << contactsTable(contacts, zone).toStdString();
      }
      finish(kExitOk);
    });
  });
  return session;
}

Job runContacts(const ParsedOptions& given, CliContext& ctx, Finish finish) {
  const auto parsed = parseServiceOptions(given);
  if (const QString* error = std::get_if<QString>(&parsed)) {
    finish(badInput(ctx, "contacts", *error));
    return nullptr;
  }
  const ServiceOptions& opt = std::get<ServiceOptions>(parsed);
  const bool json = opt.json;
  const std::string zone = opt.timeZone.value_or(DeviceEnv::current().timeZone);
  return whenUnlocked(
      ctx, "contacts", opt.passcodeFromStdin,
      [&ctx, json, zone](Finish unlocked) { return listContacts(ctx, json, zone, std::move(unlocked)); },
      std::move(finish));
}

}  // namespace

Command contactsCommand() {
  return {"contacts",
          "the watched contacts with their status and last seen, from the service",
          {},
          QStringLiteral("Lists the watched contacts as the service has them now: id, name, phone, status and\n"
                         "last seen. It asks as this device, with the identity and token Quillmark stored. With\n"
                         "Quillmark's passcode lock on, it asks for the passcode first.\n"),
          {{"json", nullptr, "one JSON array of the contacts instead of the table."},
           {"tz", "ZONE", "IANA time zone of the times written, e.g. Europe/Berlin. Default: the\nsystem's."},
           kPasscodeStdin},
          QStringLiteral("Exit status: 0 on success, 2 on bad arguments, 3 when this device has no identity or token\n"
                         "yet, 4 when the service cannot be reached, 5 when it refuses; ") +
              lockedExitHelp(),
          runContacts};
}

}  // namespace qm::cli
