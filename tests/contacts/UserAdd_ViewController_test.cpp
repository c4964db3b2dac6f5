// The add-contact screen with the test platform: its texts and country,
// the number field's length filter, the checks before sending, the add
// request and its replies, the code panel (verify, resend, give up), the
// bookkeeping of added contacts and the rotating testimonials.
#include "contacts/UserAdd_ViewController.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/DeviceEnv.h"
#include "support/Accessibility.h"
#include "support/CaseNames.h"
#include "support/FakeCountryPicker.h"
#include "support/Fakes.h"
#include "support/Outlets.h"
#include "ui/AlertCenter.h"
#include "ui/Animations.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

// Exercises the add-contact screen alone, with a fake transport that holds requests until a test
// answers or fails them and a virtual clock that moves only when advanced. The usual path is
// open(), then save() or addAnswered(), then a look at the alert, the fields, the last request,
// the stored dates and the navigator's stack. Whatever a test wants in place at load, such as the
// current country, stored additions or the own account, is set before open(). Replies are handled
// inside the replyTo() call, while follow-up work may need the clock to advance.
Date at(const char* text) { return parseServiceTimestamp(text).value(); }

QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
// The plain reply form: a flag and a message. It serves refusals as well as the successes of
// verify, resend and delete.
QByteArray envelope(bool error, const char* message) { return json({{"error", error}, {"message", message}}); }
// An accepted add: verified at once, or waiting for the code of contact 42.
QByteArray addedReply(bool verified, const char* message = "Contact added") {
  // is_verified goes out as the number 1 or 0, not as a boolean, and contact_id as a number, which
  // the screen later hands back as the text "42".
  return json({{"error", false}, {"message", message}, {"is_verified", verified ? 1 : 0}, {"contact_id", 42}});
}

const Country kUnitedKingdom{QStringLiteral("GB"), QStringLiteral("United Kingdom"), QStringLiteral("+44"),
                             QStringLiteral("🇬🇧")};
const Country kGermany{QStringLiteral("DE"), QStringLiteral("Germany"), QStringLiteral("+49"), QStringLiteral("🇩🇪")};

// Expected as the alert's title, with an empty message, when a request fails in transport rather
// than being refused.
const char* const kServerTrouble = "something went wrong from server please try after sometime!";

class UserAddTest : public ::testing::Test {
 protected:
  // Locale and time zone are pinned so that results do not depend on the machine running the
  // tests.
  UserAddTest() : env_({"en_US", "UTC"}) {
    app.ctx.navigator = &navigator;
    // Two entries, so that closing the screen visibly leaves only the first.
    navigator.stack = {QStringLiteral("Main_ViewController"), QStringLiteral("UserAdd_ViewController")};
    window.resize(390, 844);
  }

  // The screen as the contact list opens it: made, loaded and shown.
  void open() {
    // Each call makes a further screen and overwrites the pointer, so a test that opens in a loop
    // deletes the previous one itself.
    screen = new UserAdd_ViewController(app.ctx, picker, &window);
    screen->setGeometry(window.rect());
    // Installed before the load, so that any draw from then on returns the test's chosen index.
    // The requested count must match the size of the testimonial table.
    screen->setRandomIndex([this](int count) {
      EXPECT_EQ(count, 14);
      return nextTestimonial;
    });
    screen->loadIfNeeded();
    screen->viewWillAppear();
    window.show();
  }

  template <class T>
  T* child(const char* name) const {
    return test::outlet<T>(screen, name);
  }
  QLabel* label(const char* name) const { return child<QLabel>(name); }
  QPushButton* button(const char* name) const { return child<QPushButton>(name); }
  QLineEdit* field(const char* name) const { return child<QLineEdit>(name); }
  QWidget* codePanel() const { return child<QWidget>("OTP_View11"); }

  // Types into the form and presses Save.
  void save(const QString& name, const QString& number) {
    // setText() passes the length filter by, which works on user edits only. That is how the save
    // cases can put 16 or 17 characters in the number field.
    field("tf_Name")->setText(name);
    field("tf_Number")->setText(number);
    button("btn_Save")->click();
  }
  // An add that the service answers with `reply`.
  void addAnswered(const QByteArray& reply) {
    save(QStringLiteral("Anna"), QStringLiteral("7700900123"));
    // Taken before the reply is delivered. The clock stands still during replyTo(), so this is
    // exactly the time the screen stores for the addition.
    repliedAt = clock().now();
    ASSERT_TRUE(http().replyTo("/contact", reply));
    // A tenth of a second lets short scheduled work run before the test looks at the result.
    clock().advance(0.1);
  }

  test::VirtualScheduler& clock() { return app.platform.scheduler; }
  test::FakeHttpTransport& http() { return app.platform.http; }
  const Alert* alert() const { return AlertCenter::of(screen)->current(); }
  void closeAlert() { ASSERT_TRUE(AlertCenter::of(screen)->tap(QStringLiteral("Ok"))); }
  // Needs at least one request sent, since back() on an empty list is undefined. A request without
  // a body reads as an empty object.
  QJsonObject lastBody() const {
    return QJsonDocument::fromJson(app.platform.http.sent.back().body.value_or("")).object();
  }
  QByteArray lastMethodAndPath() const {
    // Everything after "/api/" is kept, including a second slash: ".../api//contact" gives "POST
    // /contact", while ".../api/contact/verify" gives "POST contact/verify". The expectations
    // below differ in that slash for this reason.
    const HttpRequest& r = app.platform.http.sent.back();
    return r.method + ' ' + r.url.mid(r.url.indexOf(QLatin1String("/api/")) + 5).toUtf8();
  }

  // Members are destroyed in reverse order: the window goes before the picker, navigator and app
  // its screen refers to, and the environment is restored last.
  ScopedDeviceEnv env_;
  test::TestApp app;  // the clock stands at 2026-03-10T12:00Z
  test::FakeNavigator navigator;
  test::FakeCountryPicker picker;
  QWidget window;
  // Created with the window as parent, which deletes it unless a test has done so already.
  UserAdd_ViewController* screen = nullptr;
  // The index the next draw returns; set it before advancing the clock to the next turn.
  int nextTestimonial = 0;
  Date repliedAt{};  // when the last add reply came
};

// ---------------------------------------------------------------------------
// Load, appear, country

TEST_F(UserAddTest, LoadShowsTheTextsWithTheCodePanelHidden) {
  open();
  EXPECT_EQ(label("lbl_add")->text(), "Add");
  EXPECT_EQ(label("lbl_info")->text(), "i.e. write only mobile number without country code 'XXXXXXX789'");
  EXPECT_EQ(label("lbl_incorrect_otp11")->text(), "Incorrect OTP!");
  EXPECT_EQ(button("btn_Save")->text(), "Save");
  EXPECT_EQ(button("Resend_otp_Btn11")->text(), "Resend OTP");
  EXPECT_EQ(label("lbl_testimonial_title")->text(), "Effortless Security");
  EXPECT_EQ(label("lbl_testimonial_name")->text(), "-  Olivia");
  EXPECT_TRUE(codePanel()->isHidden());
  // The helper also returns how many controls it checked, so this guards against passing because
  // it found hardly any.
  EXPECT_GT(test::expectEveryControlNamed(screen), 8);
}

// "Resend OTP" stands out by weight and size, in the family of the buttons
// beside it: the desktop has no Helvetica, and a named family it lacks
// comes out as another font.
TEST_F(UserAddTest, ResendIsInTheFamilyOfItsSiblings) {
  open();
  const QFont resend = button("Resend_otp_Btn11")->font();
  for (const char* sibling : {"Verify_otp_Btn11", "Close_otp_Btn11"}) {
    SCOPED_TRACE(sibling);
    EXPECT_EQ(QFontInfo(resend).family(), QFontInfo(button(sibling)->font()).family());
  }
  EXPECT_EQ(resend.weight(), QFont::Bold);
  EXPECT_EQ(resend.pixelSize(), 20);
}

TEST_F(UserAddTest, TheDeviceCountryIsOfferedOnlyWithFlagAndDialCode) {
  struct Case {
    const char* name;
    std::optional<Country> current;
    const char* title;
    const char* code;
  };
  // A country is offered only when both parts are present; lacking either one falls back to the
  // neutral title and an empty code. The device's country is shown with one space between flag and
  // code, unlike a chosen one.
  const Case cases[] = {
      {"flag and code", kUnitedKingdom, "🇬🇧 +44", "+44"},
      {"no flag", Country{QStringLiteral("XX"), QStringLiteral("Nowhere"), QStringLiteral("+999"), QString()},
       "Country Code", ""},
      {"no dial code", Country{QStringLiteral("AQ"), QStringLiteral("Antarctica"), QString(), QStringLiteral("🇦🇶")},
       "Country Code", ""},
      {"no current country", std::nullopt, "Country Code", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker.current = c.current;
    open();
    EXPECT_EQ(button("btn_chooseCountry")->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(screen->onlyCountryCode(), c.code);
    delete screen;
  }
  // The last screen was deleted in the loop, so the pointer is cleared rather than left dangling.
  screen = nullptr;
}

TEST_F(UserAddTest, ChoosingACountryShowsItWithTwoSpacesAndClosesThePicker) {
  picker.current = kUnitedKingdom;
  open();
  button("btn_chooseCountry")->click();
  EXPECT_EQ(picker.presentCount, 1);
  EXPECT_EQ(picker.presentedOver, screen);
  // Counted from here, so that only the dismissal caused by the choice is measured.
  const int dismissedBefore = picker.dismissCount;
  ASSERT_TRUE(picker.choose(kGermany));
  EXPECT_EQ(button("btn_chooseCountry")->text(), QString::fromUtf8("🇩🇪  +49"));
  EXPECT_EQ(screen->onlyCountryCode(), "+49");
  EXPECT_EQ(picker.dismissCount, dismissedBefore + 1);

  // Cancelling a second choice keeps the first.
  button("btn_chooseCountry")->click();
  // Cancelling reports no country, so the code from the earlier choice has to survive.
  picker.cancel();
  EXPECT_EQ(screen->onlyCountryCode(), "+49");
}

// ---------------------------------------------------------------------------
// The number field

TEST_F(UserAddTest, TheNumberFieldRefusesAnEditThatWouldReach15Characters) {
  open();
  QLineEdit* number = field("tf_Number");
  // The characters arrive one at a time: fourteen fit, and the fifteenth would bring the length to
  // 15 and is dropped.
  QTest::keyClicks(number, QStringLiteral("123456789012345"));
  EXPECT_EQ(number->text(), "12345678901234") << "the fifteenth character is refused";

  // A paste is refused whole, not cut to fit; letters are not filtered.
  number->setText(QStringLiteral("1234567890"));
  // The insertions go in at the end. Ten characters plus five would make 15, so the whole
  // insertion is refused; ten plus four make 14 and are accepted.
  number->setCursorPosition(10);
  number->insert(QStringLiteral("abcde"));
  EXPECT_EQ(number->text(), "1234567890");
  number->insert(QStringLiteral("abcd"));
  EXPECT_EQ(number->text(), "1234567890abcd");
}

TEST_F(UserAddTest, AHugePasteIsRefusedWholeInEitherField) {
  open();
  // 10240 characters, far beyond the limit of both fields.
  const QString huge(10 * 1024, u'7');
  QGuiApplication::clipboard()->setText(huge);
  field("tf_Name")->paste();
  field("tf_Number")->paste();
  EXPECT_EQ(field("tf_Name")->text(), "");
  EXPECT_EQ(field("tf_Number")->text(), "");
  // Both fields stayed empty, so saving stops at the first check, the one for the name, and sends
  // nothing.
  button("btn_Save")->click();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Enter Name");
  EXPECT_TRUE(http().sent.empty());

  // A name takes up to 100 characters.
  QTest::keyClicks(field("tf_Name"), QString(UserAdd_ViewController::kMaxNameLength + 1, u'a'));
  EXPECT_EQ(field("tf_Name")->text().size(), UserAdd_ViewController::kMaxNameLength);
}

// ---------------------------------------------------------------------------
// Save: the checks, in order, and what is sent

struct SaveCase {
  // Also gives the test its name through ByName, so it should be unique in the table.
  const char* name;
  const char* typedName;
  const char* typedNumber;
  const char* ownAccountId;
  // Alert when refused; null when the request goes out.
  const char* alertTitle;
  // Set exactly when alertTitle is set; the two sent values are then null, and the other way
  // round.
  const char* alertMessage;
  // What is sent when it goes out.
  const char* sentName;
  // The number as it leaves, with inner spaces removed.
  const char* sentPhone;
};

class UserAddSaveTest : public UserAddTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(UserAddSaveTest, ChecksNameThenNumberThenOwnNumber) {
  const SaveCase& c = GetParam();
  // Set before the screen opens, so it is in place whenever the screen reads it.
  app.ctx.globals.ownAccountId = QString::fromLatin1(c.ownAccountId);
  open();
  save(QString::fromUtf8(c.typedName), QString::fromLatin1(c.typedNumber));
  // A refused case ends here, because there is no request to inspect. The count of zero proves
  // that the check came before sending.
  if (c.alertTitle) {
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, c.alertTitle);
    EXPECT_EQ(alert()->message, c.alertMessage);
    EXPECT_TRUE(http().sent.empty());
    return;
  }
  EXPECT_EQ(alert(), nullptr);
  ASSERT_EQ(http().sent.size(), 1u);
  EXPECT_EQ(lastMethodAndPath(), "POST /contact");
  // No country chosen and none current: the number alone, an empty code.
  EXPECT_EQ(lastBody(), (QJsonObject{{"name", c.sentName}, {"phone", c.sentPhone}, {"code", ""}}));
}

const char* const kEnterName = "name should be more than 1 character";
const char* const kValidNumber = "Enter Valid Number";

// Length counts UTF-16 units after trimming: "👍" is two units and passes as a name, while "A" is
// one and fails. A number needs 5 to 16 characters and a leading digit, so "1abcd" passes and
// "a12345" does not. The own-number check looks for the typed digits anywhere within the account:
// 5550100 lies inside 4915550100001, 5550199 does not. When name and number are both bad, the
// name's alert wins.
INSTANTIATE_TEST_SUITE_P(
    Rules, UserAddSaveTest,
    ::testing::Values(
        SaveCase{"one letter", "A", "7700900123", "", "Enter Name", kEnterName, nullptr, nullptr},
        SaveCase{"one letter in spaces", "  A \t", "7700900123", "", "Enter Name", kEnterName, nullptr, nullptr},
        SaveCase{"empty name and bad number", "", "12", "", "Enter Name", kEnterName, nullptr, nullptr},
        SaveCase{"empty form", "", "", "", "Enter Name", kEnterName, nullptr, nullptr},
        SaveCase{"a name of spaces", "   \t   ", "7700900123", "", "Enter Name", kEnterName, nullptr, nullptr},
        SaveCase{"emoji name", " 👩‍👩‍👧 Family ", "7700900123", "", nullptr, nullptr,
                 "👩‍👩‍👧 Family", "7700900123"},
        SaveCase{"right-to-left name", "مريم الحسن", "7700900123", "", nullptr, nullptr, "مريم الحسن", "7700900123"},
        SaveCase{"one emoji", "👍", "7700900123", "", nullptr, nullptr, "👍", "7700900123"},
        SaveCase{"two letters trimmed", " \tAb ", "7700900123", "", nullptr, nullptr, "Ab", "7700900123"},
        SaveCase{"four digits", "Anna", "1234", "", "Alert!", kValidNumber, nullptr, nullptr},
        SaveCase{"five digits", "Anna", "12345", "", nullptr, nullptr, "Anna", "12345"},
        SaveCase{"digit and four letters", "Anna", "1abcd", "", nullptr, nullptr, "Anna", "1abcd"},
        SaveCase{"starts with a letter", "Anna", "a12345", "", "Alert!", kValidNumber, nullptr, nullptr},
        SaveCase{"sixteen characters", "Anna", "1234567890123456", "", nullptr, nullptr, "Anna", "1234567890123456"},
        SaveCase{"seventeen characters", "Anna", "12345678901234567", "", "Alert!", kValidNumber, nullptr, nullptr},
        SaveCase{"space in the middle", "Anna", "77009 00123", "", nullptr, nullptr, "Anna", "7700900123"},
        SaveCase{"inside the own number", "Anna", "5550100", "4915550100001", "Can't use your own number!",
                 "Because This number is used for Scan QR", nullptr, nullptr},
        SaveCase{"not the own number", "Anna", "5550199", "4915550100001", nullptr, nullptr, "Anna", "5550199"}),
    test::ByName{});

TEST_F(UserAddTest, TheDialCodeGoesWithoutItsPlusInFrontOfTheNumber) {
  struct Case {
    const char* name;
    const char* dialCode;
    const char* phone;
    const char* code;
  };
  // Both spellings must give the same request: code "44", and the phone as 44 followed by
  // 7700900123.
  const Case cases[] = {
      {"with plus", "+44", "447700900123", "44"},
      {"without plus", "44", "447700900123", "44"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button("btn_chooseCountry")->click();
    ASSERT_TRUE(picker.choose(
        Country{QStringLiteral("XX"), QStringLiteral("Test"), QString::fromUtf8(c.dialCode), QStringLiteral("🏳")}));
    save(QStringLiteral("Anna"), QStringLiteral("7700900123"));
    ASSERT_FALSE(http().sent.empty());
    EXPECT_EQ(lastBody().value("phone").toString(), c.phone);
    EXPECT_EQ(lastBody().value("code").toString(), c.code);
    // The add is left unanswered, so it is dropped here and the next round starts with nothing
    // waiting.
    http().pending.clear();
  }
}

TEST_F(UserAddTest, AddFailuresAndRefusalsAreToldDifferently) {
  open();
  save(QStringLiteral("Anna"), QStringLiteral("7700900123"));
  // A transport failure carries no server message, so the screen shows its own fixed text.
  http().failNext();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, kServerTrouble);
  EXPECT_EQ(alert()->message, "");
  EXPECT_EQ(field("tf_Name")->text(), "Anna") << "the form is kept for another try";
  // Each alert is closed before the next attempt, so that alert() cannot return the previous one.
  closeAlert();

  save(QStringLiteral("Anna"), QStringLiteral("7700900123"));
  // A refusal is a proper reply with the error flag set, and its message becomes the alert's
  // title.
  ASSERT_TRUE(http().replyTo("/contact", envelope(true, "This number is already added")));
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "This number is already added");
  EXPECT_FALSE(screen->isCodePanelShown());
  closeAlert();

  // Without a connection the screen must stop before the transport, which the unchanged count of
  // sent requests shows.
  app.platform.reachability.reachable = false;
  const std::size_t sentBefore = http().sent.size();
  save(QStringLiteral("Anna"), QStringLiteral("7700900123"));
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Please check network connection.");
  EXPECT_EQ(http().sent.size(), sentBefore);
}

// ---------------------------------------------------------------------------
// Accepted adds

TEST_F(UserAddTest, AVerifiedAddIsRecordedAndTheOkButtonCloses) {
  open();
  addAnswered(addedReply(true));
  EXPECT_EQ(field("tf_Name")->text(), "");
  EXPECT_EQ(field("tf_Number")->text(), "");
  EXPECT_FALSE(screen->isCodePanelShown());
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Contact Added");
  EXPECT_EQ(alert()->message, "After adding New Number Please chat with it in whatsapp.");
  // One addition is stored, stamped with the time of the reply and not of the tap on Save.
  EXPECT_EQ(app.ctx.settings.getDates(K::AddDeleteTime), (std::vector<Date>{repliedAt}));
  EXPECT_FALSE(app.ctx.settings.getBool(K::ContactAdded3));
  // The screen stays on the stack while the alert is up; only tapping Ok pops it.
  EXPECT_EQ(navigator.stack.size(), 2);
  closeAlert();
  EXPECT_EQ(navigator.stack, QStringList{"Main_ViewController"});
}

TEST_F(UserAddTest, AnAcceptedAddWithoutMessageOnlyEmptiesTheForm) {
  open();
  // Verified, yet with an empty message: neither an alert nor a stored date follows, so the
  // bookkeeping depends on the message as well as on the flags.
  addAnswered(json({{"error", false}, {"message", ""}, {"is_verified", 1}, {"contact_id", 42}}));
  EXPECT_EQ(field("tf_Name")->text(), "");
  EXPECT_EQ(alert(), nullptr);
  EXPECT_FALSE(screen->isCodePanelShown());
  EXPECT_FALSE(app.ctx.settings.getDates(K::AddDeleteTime).has_value());
}

TEST_F(UserAddTest, TheThirdAdditionSetsTheFlagAndLaterOnesRecordNothing) {
  // The stored list runs from newest to oldest, and the new addition is expected in front.
  const std::vector<Date> two = {at("2026-03-10T08:00:00.000Z"), at("2026-03-09T08:00:00.000Z")};
  app.ctx.settings.setDates(K::AddDeleteTime, two);
  open();
  addAnswered(addedReply(true));
  const std::vector<Date> three = {repliedAt, two[0], two[1]};
  EXPECT_EQ(app.ctx.settings.getDates(K::AddDeleteTime), three);
  // Two stored dates plus this one make three, which is what raises the flag.
  EXPECT_TRUE(app.ctx.settings.getBool(K::ContactAdded3));
  closeAlert();

  // The minute makes the second reply's time differ from the first, so a wrongly recorded date
  // would show up in the comparison.
  clock().advance(60);
  // Ok popped the name, but the screen object is still there and is used for another add.
  navigator.stack.push_back(QStringLiteral("UserAdd_ViewController"));
  addAnswered(addedReply(true));
  EXPECT_EQ(app.ctx.settings.getDates(K::AddDeleteTime), three) << "nothing is recorded once the flag is set";
}

TEST_F(UserAddTest, MoreThanThreeStoredAdditionsAreKeptWhole) {
  std::vector<Date> stored = {at("2026-03-10T08:00:00.000Z"), at("2026-03-09T08:00:00.000Z"),
                              at("2026-03-08T08:00:00.000Z")};
  // Three dates without the flag is a state the screen does not reach by its own counting. The
  // next add must still be stored, giving four, and must raise the flag without cutting the list
  // to three.
  app.ctx.settings.setDates(K::AddDeleteTime, stored);  // flag still false
  open();
  addAnswered(addedReply(true));
  stored.insert(stored.begin(), repliedAt);
  EXPECT_EQ(app.ctx.settings.getDates(K::AddDeleteTime), stored);
  EXPECT_TRUE(app.ctx.settings.getBool(K::ContactAdded3));
}

// ---------------------------------------------------------------------------
// The code panel

TEST_F(UserAddTest, AnAddThatNeedsACodeOpensTheCodePanel) {
  open();
  addAnswered(addedReply(false));
  EXPECT_TRUE(screen->isCodePanelShown());
  // The later requests send the id as a string, so the number from the reply is converted once,
  // here.
  EXPECT_EQ(screen->otpContactId(), "42") << "the numeric id is kept as text";
  EXPECT_TRUE(label("lbl_incorrect_otp11")->isHidden());
  EXPECT_EQ(field("tf_Number_otp11")->text(), "");
  EXPECT_EQ(field("tf_Name")->text(), "");
  EXPECT_EQ(alert(), nullptr);
  // An unverified contact must not count as an addition; its date is stored only once the code is
  // accepted.
  EXPECT_FALSE(app.ctx.settings.getDates(K::AddDeleteTime).has_value()) << "not added yet";
}

TEST_F(UserAddTest, AnEmptyCodeIsNotSent) {
  open();
  addAnswered(addedReply(false));
  const std::size_t sentBefore = http().sent.size();
  // Only white space, which is stripped before the check and therefore counts as no code.
  field("tf_Number_otp11")->setText(QStringLiteral(" \t "));
  button("Verify_otp_Btn11")->click();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Alert!");
  EXPECT_EQ(alert()->message, "Enter verification code");
  EXPECT_EQ(http().sent.size(), sentBefore);
}

TEST_F(UserAddTest, AWrongCodeIsMarkedUntilResend) {
  open();
  addAnswered(addedReply(false));
  // The inner space is removed as well, so "1234" is what goes out.
  field("tf_Number_otp11")->setText(QStringLiteral("12 34"));
  button("Verify_otp_Btn11")->click();
  EXPECT_EQ(lastMethodAndPath(), "POST contact/verify");
  EXPECT_EQ(lastBody(), (QJsonObject{{"contact_id", "42"}, {"verification_code", "1234"}}));
  ASSERT_TRUE(http().replyTo("contact/verify", envelope(true, "Invalid verification code")));
  // The mark depends on a refusal from the service; the panel stays open for another try.
  EXPECT_FALSE(label("lbl_incorrect_otp11")->isHidden());
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Invalid verification code");
  EXPECT_TRUE(screen->isCodePanelShown());
  closeAlert();

  field("tf_Number_otp11")->setText(QStringLiteral("9999"));
  button("Resend_otp_Btn11")->click();
  // Resending clears the mark and the field at once, before the service has answered.
  EXPECT_TRUE(label("lbl_incorrect_otp11")->isHidden());
  EXPECT_EQ(field("tf_Number_otp11")->text(), "");
  EXPECT_EQ(lastMethodAndPath(), "POST contact/resendOtp");
  EXPECT_EQ(lastBody(), (QJsonObject{{"contact_id", "42"}}));
  ASSERT_TRUE(http().replyTo("contact/resendOtp", envelope(false, "OTP sent again")));
  ASSERT_NE(alert(), nullptr);
  // Success and refusal alike are told by the service's message, shown as the title.
  EXPECT_EQ(alert()->title, "OTP sent again");
}

TEST_F(UserAddTest, CodeRequestFailuresOnlyCloseTheOverlay) {
  open();
  addAnswered(addedReply(false));
  field("tf_Number_otp11")->setText(QStringLiteral("1234"));
  button("Verify_otp_Btn11")->click();
  // Verify fails first, and only then is resend pressed, so each failure meets the one request
  // waiting for it.
  http().failNext();
  button("Resend_otp_Btn11")->click();
  http().failNext();
  clock().advance(0.1);
  // Unlike a failed add, a failed code request shows no alert, and the panel stays so that the
  // user can press again.
  EXPECT_EQ(alert(), nullptr);
  EXPECT_TRUE(label("lbl_incorrect_otp11")->isHidden());
  EXPECT_TRUE(screen->isCodePanelShown());
}

TEST_F(UserAddTest, TheRightCodeAddsTheContact) {
  open();
  addAnswered(addedReply(false));
  field("tf_Number_otp11")->setText(QStringLiteral("1234"));
  button("Verify_otp_Btn11")->click();
  // Taken anew because addAnswered() has moved the clock by 0.1 seconds since the add. The stored
  // date must be that of the accepted code.
  repliedAt = clock().now();
  ASSERT_TRUE(http().replyTo("contact/verify", envelope(false, "Verified")));
  clock().advance(0.1);
  EXPECT_FALSE(screen->isCodePanelShown());
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Contact Added");
  EXPECT_EQ(alert()->message, "After adding New Number kindly wait for a few hours to start tracking!");
  EXPECT_EQ(app.ctx.settings.getDates(K::AddDeleteTime), (std::vector<Date>{repliedAt}));
  closeAlert();
  EXPECT_EQ(navigator.stack, QStringList{"Main_ViewController"});
}

TEST_F(UserAddTest, GivingUpDeletesTheContactAndLeavesAUsableForm) {
  open();
  addAnswered(addedReply(false));
  field("tf_Number_otp11")->setText(QStringLiteral("12"));
  button("Close_otp_Btn11")->click();
  // The panel closes and the field empties right on the click, without waiting for the delete to
  // be answered.
  EXPECT_FALSE(screen->isCodePanelShown());
  EXPECT_EQ(field("tf_Number_otp11")->text(), "");
  EXPECT_EQ(lastMethodAndPath(), "DELETE contact");
  EXPECT_EQ(lastBody(), (QJsonObject{{"contact_id", "42"}}));
  ASSERT_TRUE(http().replyTo("contact", envelope(false, "Contact deleted")));
  clock().advance(0.1);
  EXPECT_EQ(alert(), nullptr) << "giving up tells nothing";
  EXPECT_FALSE(screen->isCodePanelShown());
  EXPECT_EQ(navigator.stack.size(), 2) << "the screen stays";

  // A new number goes out from the same form.
  save(QStringLiteral("Ben"), QStringLiteral("7700900456"));
  EXPECT_EQ(lastMethodAndPath(), "POST /contact");
  EXPECT_EQ(lastBody().value("name").toString(), "Ben");
}

TEST_F(UserAddTest, GiveUpRefusalsAndFailuresAreSilent) {
  // Either way the outcome must look the same to the user, so both run through identical checks on
  // a fresh screen.
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failure" : "refusal");
    open();
    addAnswered(addedReply(false));
    button("Close_otp_Btn11")->click();
    if (fail)
      http().failNext();
    else
      ASSERT_TRUE(http().replyTo("contact", envelope(true, "Contact not found")));
    clock().advance(0.1);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(screen->isCodePanelShown());
    delete screen;
  }
  screen = nullptr;
}

// ---------------------------------------------------------------------------
// Testimonials

TEST_F(UserAddTest, TestimonialsTurnOverEveryFiveSecondsWhileTheScreenLives) {
  open();
  QWidget* panel = child<QWidget>("view_testimonial");
  EXPECT_EQ(screen->testimonialIndex(), 0);
  // The draw happens at the turn, so the index has to be in place before five seconds have passed.
  nextTestimonial = 13;
  clock().advance(5.0);
  // The flip has begun: the panel folds with the old entry still on it.
  clock().advance(0.1);
  EXPECT_EQ(label("lbl_testimonial_title")->text(), "Effortless Security");
  // A vertical scale below 1 shows the fold under way, 0.1 seconds into a flip of about one
  // second.
  EXPECT_LT(layerTransform(panel).sy, 1.0);
  // Edge-on it swaps to the drawn entry and unfolds to its full height.
  clock().advance(0.4);
  // Half a second into the flip (0.1 + 0.4) the panel is edge-on, which hides the change of text.
  EXPECT_EQ(label("lbl_testimonial_title")->text(), "Parental Ease");
  EXPECT_EQ(label("lbl_testimonial_text")->text(),
            "Effortless digital parenting. Connect seamlessly for parental ease. Highly recommended.");
  EXPECT_EQ(label("lbl_testimonial_name")->text(), "-  Diego");
  // Brings the flip to 1.05 seconds, just past its end, where the panel must be back to its plain,
  // opaque state.
  clock().advance(0.55);  // the last frame falls on or just after the end
  EXPECT_TRUE(layerTransform(panel).isIdentity());
  EXPECT_DOUBLE_EQ(layerOpacity(panel), 1.0);

  nextTestimonial = 5;
  // The clock goes from 6.05 to 11.05 seconds, which takes in the turn at 10 and its whole flip.
  clock().advance(5);
  EXPECT_EQ(screen->testimonialIndex(), 5);

  // Closing the screen mid-flip stops the rotation and the flip.
  clock().advance(4.2);
  const std::size_t timers = clock().pendingTimers();
  delete screen;
  screen = nullptr;
  // At least those two timers must be gone; others may have gone with them.
  EXPECT_LE(clock().pendingTimers() + 2, timers) << "the rotation and the flip's frames stop with the screen";
  // Runs past further turns, so that a callback still holding the deleted screen would fire here.
  clock().advance(10);
}

TEST(UserAddTestimonials, FourteenEntriesWithDistinctSignatures) {
  const auto& entries = UserAdd_ViewController::testimonials();
  // Asserted rather than expected, as the count of distinct names below means little with another
  // size.
  ASSERT_EQ(entries.size(), 14u);
  QStringList names;
  for (const auto& e : entries) {
    const QString signature = QString::fromUtf8(e.signature);
    EXPECT_TRUE(signature.startsWith(QLatin1String("-  "))) << e.signature;
    // Skips the dash and its two spaces, leaving the bare signature for the comparison.
    names << signature.mid(3);
  }
  // Fourteen names left after this means none was repeated.
  names.removeDuplicates();
  EXPECT_EQ(names.size(), 14);
}

}  // namespace
}  // namespace qm
