#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "service/Endpoints.h"

namespace qm {
namespace {

QJsonObject bodyOf(const ServiceRequest& r) { return r.params.value_or(QJsonObject{}); }

TEST(Endpoints, PhoneParameterDropsPlusAndWhiteSpace) {
  EXPECT_EQ(Endpoints::phoneParameter("+49", "151 1234 5678"), QStringLiteral("4915112345678"));
  EXPECT_EQ(Endpoints::phoneParameter(" +1 ", "\t555 0100"), QStringLiteral("15550100"));
  EXPECT_EQ(Endpoints::phoneParameter("44", "7700900123"), QStringLiteral("447700900123"));
}

TEST(Endpoints, PairingCodeQueryCannotAddParametersOrAFragment) {
  struct {
    const char* phone;
    const char* path;
  } cases[] = {{"4915112345678", "/user/init?phone=4915112345678"},
               {"49151&admin=1", "/user/init?phone=49151%26admin%3D1"},
               {"49151#frag", "/user/init?phone=49151%23frag"},
               {"49 151", "/user/init?phone=49%20151"},
               {"+49151", "/user/init?phone=%2B49151"}};
  for (const auto& c : cases) {
    const ServiceRequest r = Endpoints::userInitWithPhone(QString::fromLatin1(c.phone));
    EXPECT_EQ(r.path, QString::fromLatin1(c.path));
    EXPECT_EQ(r.method, "GET");
    EXPECT_FALSE(r.params.has_value());
  }
}

TEST(Endpoints, BodiesCarryTheDeclaredTypes) {
  const QJsonObject put = bodyOf(Endpoints::updateContact("Mia", true, 12));
  EXPECT_TRUE(put.value("notification").isString());
  EXPECT_EQ(put.value("notification").toString(), QStringLiteral("1"));
  EXPECT_EQ(bodyOf(Endpoints::updateContact("Mia", false, 12)).value("notification").toString(), QStringLiteral("0"));
  EXPECT_TRUE(put.value("contact_id").isDouble());

  EXPECT_TRUE(bodyOf(Endpoints::logs(std::nullopt)).value("contact_id").isNull());
  EXPECT_TRUE(bodyOf(Endpoints::logs(std::nullopt)).contains("contact_id"));
  EXPECT_EQ(bodyOf(Endpoints::logs(7)).value("contact_id").toInteger(), 7);

  EXPECT_TRUE(bodyOf(Endpoints::verifyContact("31", "12 34")).value("contact_id").isString());
  EXPECT_EQ(bodyOf(Endpoints::verifyContact("31", " 12 34\t")).value("verification_code").toString(),
            QStringLiteral("1234"));
  EXPECT_EQ(bodyOf(Endpoints::addContact(" \tMia Rose \t", "4915", "49")).value("name").toString(),
            QStringLiteral("Mia Rose"));

  const QJsonObject login = bodyOf(Endpoints::login("ID-1", "beef"));
  EXPECT_EQ(login.value("name").toString(), QStringLiteral("ID-1"));
  EXPECT_EQ(login.value("device_token").toString(), QStringLiteral("beef"));
}

TEST(Endpoints, MethodsAndPaths) {
  struct {
    ServiceRequest r;
    const char* method;
    const char* path;
  } cases[] = {{Endpoints::login("a", "b"), "POST", "login"},
               {Endpoints::userInfo(), "GET", "/user/info"},
               {Endpoints::userInit(), "GET", "/user/init"},
               {Endpoints::verifyPhone("1"), "POST", "/user/verifyPhone"},
               {Endpoints::contactList(), "GET", "contact"},
               {Endpoints::addContact("a", "1", "2"), "POST", "/contact"},
               {Endpoints::verifyContact("1", "2"), "POST", "contact/verify"},
               {Endpoints::resendOtp("1"), "POST", "contact/resendOtp"},
               {Endpoints::updateContact("a", true, 1), "PUT", "contact"},
               {Endpoints::deleteContact(std::int64_t{1}), "DELETE", "contact"},
               {Endpoints::logs(1), "POST", "logs"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.method, c.method) << c.path;
    EXPECT_EQ(c.r.path, QString::fromLatin1(c.path));
  }
}

}  // namespace
}  // namespace qm
