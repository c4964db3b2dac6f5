// The app's own service client, over its real HTTP transport, against the
// development service on loopback.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "DevServiceFixture.h"
#include "platform/Reachability.h"
#include "platform/linux/QtHttpTransport.h"
#include "service/Credentials.h"
#include "service/Endpoints.h"
#include "service/Json.h"
#include "service/Records.h"
#include "service/ServiceClient.h"

namespace qmdev::test {
namespace {

namespace ep = qm::Endpoints;

class Reachable final : public qm::Reachability {
 public:
  bool isReachable() override { return true; }
};

class EndToEnd : public ::testing::Test {
 protected:
  EndToEnd()
      : credentials(QString::fromStdString(svc.service().publicUrl()) + QStringLiteral("/api/"),
                    QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08")),
        client(transport, reachability, credentials) {}

  // Sends one request the way the app does and waits for its reply.
  qm::HttpReply send(const qm::ServiceRequest& request) {
    std::optional<qm::HttpReply> reply;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(20000);
    client.sendServiceRequest(request, [&](qm::HttpReply r) {
      reply = std::move(r);
      loop.quit();
    });
    if (!reply) loop.exec();
    EXPECT_TRUE(reply) << "no reply to " << request.path.toStdString();
    return reply.value_or(qm::HttpReply{});
  }

  qm::JsonReply accepted(const qm::ServiceRequest& request) {
    const qm::HttpReply r = send(request);
    EXPECT_TRUE(r.ok) << r.errorText.toStdString();
    qm::JsonReply json(r.body);
    EXPECT_TRUE(json.succeeded()) << request.path.toStdString() << ": " << r.body.toStdString();
    return json;
  }

  std::vector<qm::userList_Model> contacts() {
    const qm::HttpReply r = send(ep::contactList());
    const auto list = qm::decodeUserList(r.body);
    EXPECT_TRUE(list && list->contacts) << r.body.toStdString();
    return list && list->contacts ? *list->contacts : std::vector<qm::userList_Model>{};
  }

  DevService svc;
  qm::QtHttpTransport transport;
  Reachable reachability;
  const QString identity = QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA");
  qm::FixedCredentials credentials;
  qm::ServiceClient client;
};

TEST_F(EndToEnd, LogInListAddVerifyRenameLogsAndDelete) {
  accepted(ep::login(identity, credentials.deviceToken()));
  EXPECT_TRUE(contacts().empty());

  // Link by pairing code, as the phone-number and pairing-code screens do.
  const QString phone = ep::phoneParameter(QStringLiteral("+49"), QStringLiteral(" 151 1234 5678 "));
  EXPECT_NE(accepted(ep::verifyPhone(phone)).text("phone_valid"), QLatin1String("false"));
  EXPECT_EQ(accepted(ep::userInfo()).text({"instance_data", "phone_connected"}), QLatin1String("false"));
  const QString pairingCode = accepted(ep::userInitWithPhone(phone)).jsonText("code");
  ASSERT_EQ(pairingCode.size(), 8);
  ASSERT_EQ(svc.call("GET", "/dev/pair/" + pairingCode.toStdString()).status, 200);
  const qm::JsonReply info = accepted(ep::userInfo());
  EXPECT_NE(info.text({"instance_data", "phone_connected"}), QLatin1String("false"));
  EXPECT_EQ(info.text({"instance_data", "user", "id"}), phone);

  // Add with a one-time code and verify it.
  const qm::JsonReply add =
      accepted(ep::addContact(QStringLiteral("\tMaya "), ep::phoneParameter("+44", "7700 900123"), "44"));
  EXPECT_FALSE(add.message().isEmpty());
  EXPECT_EQ(add.text("is_verified"), QLatin1String("0"));
  const QString contactId = add.text("contact_id");
  ASSERT_FALSE(contactId.isEmpty());
  const std::string otp =
      qm::JsonReply(
          QByteArray::fromStdString(
              svc.call("GET", "/dev/otp/" + contactId.toStdString(), credentials.deviceToken().toStdString()).body))
          .text("code")
          .toStdString();
  const qm::HttpReply wrong = send(ep::verifyContact(contactId, otp == "000000" ? "111 111" : "000 000"));
  EXPECT_FALSE(qm::JsonReply(wrong.body).succeeded());
  EXPECT_FALSE(qm::JsonReply(wrong.body).message().isEmpty());
  accepted(ep::verifyContact(contactId, QString::fromStdString(otp.substr(0, 3) + " " + otp.substr(3))));

  auto list = contacts();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, QStringLiteral("Maya"));
  EXPECT_EQ(list[0].phone, QStringLiteral("447700900123"));
  EXPECT_EQ(list[0].is_verified, 1);
  const std::int64_t id = *list[0].id;
  EXPECT_EQ(QString::number(id), contactId);

  // Rename and switch notifications off, as the detail screen does.
  EXPECT_FALSE(accepted(ep::updateContact(QStringLiteral("Maya B."), false, id)).message().isEmpty());
  list = contacts();
  EXPECT_EQ(list[0].name, QStringLiteral("Maya B."));
  EXPECT_EQ(list[0].is_notification, 0);

  // A simulated day later the detail screen's logs decode.
  svc.advance(24 * 3600);
  const qm::HttpReply logs = send(ep::logs(id));
  const auto userLog = qm::decodeUserLog(logs.body);
  ASSERT_TRUE(userLog && userLog->logs) << logs.body.toStdString();
  EXPECT_GT(userLog->logs->size(), 5u);
  EXPECT_EQ(contacts()[0].is_first_log, 0);

  EXPECT_FALSE(accepted(ep::deleteContact(id)).message().isEmpty());
  EXPECT_TRUE(contacts().empty());
  EXPECT_EQ(send(ep::logs(id)).status, 404);
}

TEST_F(EndToEnd, WithoutLogInEveryCallIsRefused) {
  for (const auto& request : {ep::contactList(), ep::userInfo(), ep::logs(1), ep::deleteContact(QStringLiteral("1"))}) {
    const qm::HttpReply r = send(request);
    EXPECT_TRUE(r.ok) << "a refusal is a delivered reply";
    EXPECT_EQ(r.status, 401);
    EXPECT_FALSE(qm::JsonReply(r.body).succeeded());
  }
  // The list refusal is a failure for the strict decoder's caller too.
  EXPECT_FALSE(qm::JsonReply(send(ep::contactList()).body).succeeded());
}

}  // namespace
}  // namespace qmdev::test
