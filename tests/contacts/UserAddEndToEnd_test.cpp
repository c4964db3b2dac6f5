// Adding a number against the development service on loopback: the real
// country picker, the add request, the one-time code read back from the
// service's developer page, a wrong code and the right one, and the new
// contact in the home list; and a service that verifies at once.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "contacts/HomeViewController.h"
#include "contacts/UserAdd_ViewController.h"
#include "service/Endpoints.h"
#include "support/LiveApp.h"
#include "support/Outlets.h"
#include "ui/AlertCenter.h"
#include "ui/CountryPicker.h"
#include "ui/TableView.h"

namespace qm {
namespace {

// Runs the add-contact screen against a live service over real HTTP, so every result arrives
// through the event loop and is awaited by polling for at most 15 seconds. start() must come
// first: it creates the service, the app and the screen that the other helpers use. A test then
// picks a country, fills the form and follows the outcome through the alert center, the code panel
// and the navigator's stack. The list made in start() stays alive beneath and shows at the end
// whether the contact arrived.
constexpr int kWaitMs = 15000;

// A body that is not a JSON object gives an empty object, so later lookups yield empty strings or
// zero.
QJsonObject jsonOf(const HttpReply& reply) { return QJsonDocument::fromJson(reply.body).object(); }

class UserAddEndToEnd : public ::testing::Test {
 protected:
  // A user of the demo service with its three contacts, one of them
  // deleted to make room, and the contact list on show.
  void start(const std::function<void(qmdev::ServiceConfig&)>& adjust = {}) {
    // The service comes up first because the app is built on its base address.
    live.emplace(adjust);
    app.emplace(live->base);
    // The counter is padded to two digits, so the first start in a test ends the identifier in
    // AA01.
    ASSERT_TRUE(
        app->launch(QStringLiteral("0C2D4E6F-1A3B-4C5D-9E8F-00112233AA%1").arg(++run, 2, 10, QLatin1Char('0'))));
    home = app->showHome(window);
    list = test::outlet<TableView>(home, "UserList_tableView");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 3; }, kWaitMs));

    // The optional doubles as the arrival flag. The callback holds it by reference, so the wait
    // has to finish before this function returns.
    std::optional<HttpReply> contacts;
    app->ctx.client.sendServiceRequest(Endpoints::contactList(), [&](HttpReply r) { contacts = std::move(r); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return contacts.has_value(); }, kWaitMs));
    // last() needs a non-empty array; the three rows awaited above show that the account has
    // contacts.
    const qint64 last =
        jsonOf(*contacts).value(QLatin1String("contacts")).toArray().last()[QLatin1String("id")].toInteger();
    std::optional<HttpReply> deleted;
    app->ctx.client.sendServiceRequest(Endpoints::deleteContact(std::int64_t(last)),
                                       [&](HttpReply r) { deleted = std::move(r); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return deleted.has_value(); }, kWaitMs));
    ASSERT_EQ(deleted->status, 200) << deleted->body.toStdString();

    // The screen is built directly instead of being pushed, so the stack is filled by hand for its
    // later closing to have something to pop.
    app->navigator.stack = {QStringLiteral("Main_ViewController"), QStringLiteral("UserAdd_ViewController")};
    screen = new UserAdd_ViewController(app->ctx, picker, &window);
    screen->setGeometry(window.rect());
    screen->loadIfNeeded();
    screen->viewWillAppear();
    // isVisible() is true only when the ancestors are shown too, and the check of the wrong-code
    // label relies on that.
    window.show();
  }

  // Picks the United Kingdom in the real picker, by typing its name.
  void chooseUnitedKingdom() {
    test::outlet<QPushButton>(screen, "btn_chooseCountry")->click();
    auto* sheet = window.findChild<CountryPicker*>();
    ASSERT_NE(sheet, nullptr);
    auto* search = test::outlet<QLineEdit>(sheet, "tf_search");
    QTest::keyClicks(search, QStringLiteral("United Kingdom"));
    ASSERT_FALSE(sheet->shownCountries().empty());
    // The keys below take a row by position, so the wanted country has to be the first match
    // before they are pressed.
    ASSERT_EQ(sheet->shownCountries().front().dialCode, QStringLiteral("+44"));
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(screen->onlyCountryCode(), QStringLiteral("+44"));
  }

  // Returns as soon as the click is handled; the service's answer comes later and must be waited
  // for.
  void save(const QString& name, const QString& number) {
    test::outlet<QLineEdit>(screen, "tf_Name")->setText(name);
    test::outlet<QLineEdit>(screen, "tf_Number")->setText(number);
    test::outlet<QPushButton>(screen, "btn_Save")->click();
  }

  // Gives null on timeout, so callers assert on the pointer before reading the alert.
  const Alert* waitForAlert() {
    if (!QTest::qWaitFor([&] { return AlertCenter::of(screen)->current() != nullptr; }, kWaitMs)) return nullptr;
    return AlertCenter::of(screen)->current();
  }

  // The code the service sent for `contactId`, from its developer page.
  QString pendingCode(const QString& contactId) {
    const std::optional<HttpReply> reply = app->devPage(
        "GET", app->dev.pageAddress(QStringLiteral("dev/otp/") + contactId), app->ctx.credentials.deviceToken());
    if (!reply) return {};
    return jsonOf(*reply).value(QLatin1String("code")).toString();
  }

  QStringList listedNames() const {
    QStringList names;
    for (int row = 0; row < list->rowCount(); ++row)
      if (auto* l = list->cellAt(row)->findChild<QLabel*>(QStringLiteral("lbl_user_name"))) names << l->text();
    return names;
  }

  int run = 0;
  std::optional<test::LiveService> live;
  std::optional<test::LiveApp> app;
  WidgetCountryPicker picker;
  QWidget window;
  HomeViewController* home = nullptr;
  TableView* list = nullptr;
  UserAdd_ViewController* screen = nullptr;
};

TEST_F(UserAddEndToEnd, ANumberWithAOneTimeCodeIsVerifiedAndListed) {
  start();
  chooseUnitedKingdom();
  // The spaces around the name are deliberate: the list is searched at the end for exactly "Dora",
  // so they must be trimmed on the way.
  save(QStringLiteral("  Dora  "), QStringLiteral("7700 900 123"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isCodePanelShown(); }, kWaitMs));
  ASSERT_FALSE(screen->otpContactId().isEmpty());
  const QString code = pendingCode(screen->otpContactId());
  ASSERT_EQ(code.size(), 6) << "the service's developer page gives the pending code";

  // A wrong code first: the service refuses, the screen says so.
  QString wrong = code;
  // Changing one digit guarantees a different code of the same length: 123457 becomes 123450, and
  // 123450 becomes 123451. Index 5 exists because the size was asserted to be 6.
  wrong[5] = code[5] == u'0' ? u'1' : u'0';
  test::outlet<QLineEdit>(screen, "tf_Number_otp11")->setText(wrong);
  test::outlet<QPushButton>(screen, "Verify_otp_Btn11")->click();
  const Alert* refused = waitForAlert();
  ASSERT_NE(refused, nullptr);
  EXPECT_FALSE(refused->title.isEmpty()) << "the service's message";
  EXPECT_TRUE(test::outlet<QLabel>(screen, "lbl_incorrect_otp11")->isVisible());
  // The refusal is closed before the second try, so that the next alert seen belongs to the right
  // code.
  ASSERT_TRUE(AlertCenter::of(screen)->tap(QStringLiteral("Ok")));

  test::outlet<QLineEdit>(screen, "tf_Number_otp11")->setText(code);
  test::outlet<QPushButton>(screen, "Verify_otp_Btn11")->click();
  // Waits for the title rather than for just any alert, and allows for moments when none is
  // showing.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const Alert* a = AlertCenter::of(screen)->current();
        return a && a->title == QLatin1String("Contact Added");
      },
      kWaitMs));
  EXPECT_EQ(AlertCenter::of(screen)->current()->message,
            "After adding New Number kindly wait for a few hours to start tracking!");
  EXPECT_FALSE(screen->isCodePanelShown());
  ASSERT_TRUE(AlertCenter::of(screen)->tap(QStringLiteral("Ok")));
  EXPECT_EQ(app->navigator.stack, QStringList{QStringLiteral("Main_ViewController")});

  // Closing took only the name off the stack; the widget still exists and is removed by hand
  // before the home screen appears again.
  delete screen;
  home->viewWillAppear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return listedNames().contains(QLatin1String("Dora")); }, kWaitMs))
      << listedNames().join(u',').toStdString();
  // Three contacts less the one deleted in start() plus Dora make three again.
  EXPECT_EQ(list->rowCount(), 3);
}

TEST_F(UserAddEndToEnd, AServiceThatVerifiesAtOnceNeedsNoCode) {
  // With this setting the add reply already counts as verified, so the alert comes without a code
  // panel and with a different message from the one after a code.
  start([](qmdev::ServiceConfig& c) { c.autoVerify = true; });
  chooseUnitedKingdom();
  save(QStringLiteral("Dora"), QStringLiteral("7700900456"));
  const Alert* added = waitForAlert();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->title, "Contact Added");
  EXPECT_EQ(added->message, "After adding New Number Please chat with it in whatsapp.");
  EXPECT_FALSE(screen->isCodePanelShown());
}

}  // namespace
}  // namespace qm
