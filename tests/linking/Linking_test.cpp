// The linking screens with the test platform on the virtual clock: the
// link check of the get-started screen, the number checks, retries and
// pairing-code request of the phone-number screen, the code, copy, guide,
// poll and lock of the pairing-code screen, and the poll, the guarded QR
// image download and the share of the QR screen.
#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "linking/GetStarted_ViewController.h"
#include "linking/LinkFlow.h"
#include "linking/NumberCode_ViewController.h"
#include "linking/Number_ViewController.h"
#include "linking/PageIndicator.h"
#include "linking/QR_ViewController.h"
#include "support/Accessibility.h"
#include "support/FakeCountryPicker.h"
#include "support/Fakes.h"
#include "support/Outlets.h"
#include "ui/AlertCenter.h"
#include "ui/ScreenRegistry.h"
#include "ui/ShareSheet.h"
#include "ui/StackNavigator.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
QByteArray info(const QJsonValue& connected, const QString& qr = {}) {
  QJsonObject instance{{"qr", qr}, {"user", QJsonObject{{"id", ""}}}};
  if (!connected.isUndefined()) instance.insert("phone_connected", connected);
  return json({{"error", false}, {"instance_data", instance}});
}
const QByteArray kNotLinked = info(false);
const QByteArray kLinked = info(true);
const QByteArray kRefused = json({{"error", true}, {"message", "no"}});

QByteArray png(int width, int height) {
  QImage image(width, height, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

const Country kGermany{QStringLiteral("DE"), QStringLiteral("Germany"), QStringLiteral("+49"), QStringLiteral("🇩🇪")};
const QString kRoot = QStringLiteral("Main_ViewController");

// The platform, a phone-sized window and a recording navigator that holds
// the stack as the contact list leaves it when the linking begins.
class LinkingTest : public ::testing::Test {
 protected:
  LinkingTest() {
    app.ctx.navigator = &navigator;
    navigator.stack = {kRoot, QStringLiteral("GetStarted_ViewController")};
    window.resize(390, 844);
  }

  // Makes, loads and shows a screen as the navigation stack does.
  template <class S, class... Args>
  S* open(Args&&... args) {
    auto* s = new S(app.ctx, std::forward<Args>(args)..., &window);
    s->setGeometry(window.rect());
    s->loadIfNeeded();
    s->viewWillAppear();
    window.show();
    s->show();
    return s;
  }

  test::VirtualScheduler& clock() { return app.platform.scheduler; }
  test::FakeHttpTransport& http() { return app.platform.http; }
  const Alert* alert() { return AlertCenter::of(&window)->current(); }
  QString alertTitle() {
    const Alert* a = alert();
    return a ? a->title : QString();
  }
  bool tap(const char* title) { return AlertCenter::of(&window)->tap(QString::fromUtf8(title)); }
  // Method and path of the request number `i` (negative: from the end).
  QString sentPath(int i = -1) const {
    const auto& sent = app.platform.http.sent;
    const HttpRequest& r = sent.at(i < 0 ? sent.size() + i : static_cast<std::size_t>(i));
    const qsizetype api = r.url.indexOf(QLatin1String("/api/"));
    return QString::fromLatin1(r.method) + u' ' + (api < 0 ? r.url : r.url.mid(api + 5));
  }
  std::size_t sentCount() const { return app.platform.http.sent.size(); }

  test::TestApp app;
  test::FakeNavigator navigator;
  QWidget window;
};

// ---------------------------------------------------------------------------
// Shared rules

TEST(LinkFlowTest, PairingCodeIsSplitAfterItsFourthCharacter) {
  EXPECT_EQ(LinkFlow::shownPairingCode("abcdefgh"), "abcd - efgh");
  EXPECT_EQ(LinkFlow::shownPairingCode("abcd"), "abcd");
  EXPECT_EQ(LinkFlow::shownPairingCode("abcde"), "abcd - e");
  EXPECT_EQ(LinkFlow::shownPairingCode(""), "");
}

TEST(LinkFlowTest, ImageAddressesAreHttpsOrLoopbackHttpOnly) {
  const struct {
    const char* address;
    bool allowed;
  } cases[] = {
      {"https://qr.example.com/a.png", true},
      {"http://127.0.0.1:8787/qr/a.png", true},
      {"http://[::1]:8787/qr/a.png", true},
      {"http://localhost/qr/a.png", true},
      {"http://example.com/qr/a.png", false},
      {"http://127.0.0.1.example.com/a.png", false},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/a.png", false},
      {"https://user:secret@qr.example.com/a.png", false},
      {"data:image/png;base64,AAAA", false},
  };
  for (const auto& c : cases) {
    const std::optional<QUrl> url = LinkFlow::webAddress(QString::fromLatin1(c.address));
    EXPECT_EQ(url && LinkFlow::isAllowedImageAddress(*url), c.allowed) << c.address;
  }
  EXPECT_FALSE(LinkFlow::webAddress("null"));
  EXPECT_FALSE(LinkFlow::webAddress(""));
}

TEST(LinkFlowTest, ImagesAreDecodedOnlyWithinTheLimits) {
  EXPECT_TRUE(LinkFlow::decodeImage(png(29, 29)));
  EXPECT_FALSE(LinkFlow::decodeImage(png(LinkFlow::kMaxImageSide + 1, 1))) << "too wide";
  EXPECT_FALSE(LinkFlow::decodeImage("<html>not a picture</html>"));
  QByteArray padded = png(29, 29);
  padded.append(QByteArray(LinkFlow::kMaxImageBytes, '\0'));
  EXPECT_FALSE(LinkFlow::decodeImage(padded)) << "over the byte cap";
}

// ---------------------------------------------------------------------------
// Get started

TEST_F(LinkingTest, GetStartedReadsTheLinkStateAsText) {
  const struct {
    const char* name;
    QByteArray reply;
    bool failed;
    bool linked;
  } cases[] = {
      {"boolean false", json({{"error", false}, {"instance_data", QJsonObject{{"phone_connected", false}}}}), false,
       false},
      {"text false", json({{"error", "false"}, {"instance_data", QJsonObject{{"phone_connected", "false"}}}}), false,
       false},
      {"no phone_connected", json({{"error", false}, {"instance_data", QJsonObject{}}}), false, true},
      {"true", kLinked, false, true},
      {"no error member", json({{"instance_data", QJsonObject{{"phone_connected", false}}}}), true, false},
      {"error true", kRefused, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.ctx.globals.phoneConnected = !c.linked;
    navigator.stack = {kRoot, QStringLiteral("GetStarted_ViewController")};
    auto* screen = open<GetStarted_ViewController>();
    ASSERT_EQ(sentPath(), "GET /user/info");
    ASSERT_TRUE(http().replyTo("/user/info", c.reply));
    clock().advance(0.2);
    if (c.failed) {
      EXPECT_EQ(alertTitle(), "Got Error");
      EXPECT_EQ(alert()->message, "Please Try after sometime.");
      EXPECT_EQ(app.ctx.globals.phoneConnected, !c.linked) << "a failure leaves the link state";
    } else if (c.linked) {
      EXPECT_EQ(alertTitle(), "Zezuvor Successfully Connected");
      EXPECT_TRUE(app.ctx.globals.phoneConnected);
    } else {
      EXPECT_EQ(alert(), nullptr);
      EXPECT_FALSE(app.ctx.globals.phoneConnected);
      EXPECT_FALSE(screen->progress().isShown());
    }
    if (alert()) {
      EXPECT_TRUE(tap("Ok"));
      EXPECT_EQ(navigator.stack, QStringList{kRoot});
    }
    delete screen;
  }
}

TEST_F(LinkingTest, GetStartedOpensBothWaysAndIgnoresALateReplyAfterBack) {
  auto* screen = open<GetStarted_ViewController>();
  EXPECT_EQ(test::outlet<QLabel>(screen, "lbl_title")->text(), "Authorize");
  EXPECT_GT(test::expectEveryControlNamed(screen), 2);
  test::outlet<QPushButton>(screen, "number_btn")->click();
  EXPECT_EQ(navigator.stack.back(), "Number_ViewController");
  navigator.pop(true);
  test::outlet<QPushButton>(screen, "qr_btn")->click();
  EXPECT_EQ(navigator.stack.back(), "QR_ViewController");
  navigator.pop(true);

  test::outlet<QPushButton>(screen, "btn_back")->click();
  EXPECT_EQ(navigator.stack, QStringList{kRoot});
  ASSERT_TRUE(http().replyTo("/user/info", kLinked));
  clock().advance(1);
  EXPECT_EQ(alert(), nullptr) << "a reply for a screen that was left shows nothing";
  EXPECT_TRUE(app.ctx.globals.phoneConnected) << "but its link state counts";
}

// ---------------------------------------------------------------------------
// Phone number

class NumberTest : public LinkingTest {
 protected:
  NumberTest() { navigator.stack.push_back(QStringLiteral("Number_ViewController")); }
  Number_ViewController* openNumber() {
    screen = open<Number_ViewController>(picker);
    return screen;
  }
  QLineEdit* field() { return test::outlet<QLineEdit>(screen, "tf_Number"); }
  void next(const QString& number) {
    field()->setText(number);
    test::outlet<QPushButton>(screen, "btn_Next")->click();
  }
  // Next with a good number, the service agrees, 3 s later the link check.
  void upToLinkCheck() {
    next(QStringLiteral("151 1234 5678"));
    ASSERT_TRUE(http().replyTo("/user/verifyPhone", json({{"error", false}, {"phone_valid", true}})));
    clock().advance(Number_ViewController::kCheckDelaySeconds);
    ASSERT_EQ(sentPath(), "GET /user/info");
  }

  test::FakeCountryPicker picker;
  Number_ViewController* screen = nullptr;
};

TEST_F(NumberTest, ComposedPhoneDropsThePlusAndAllWhiteSpace) {
  picker.current = kGermany;
  openNumber();
  EXPECT_EQ(test::outlet<QPushButton>(screen, "btn_chooseCountry")->text(), "🇩🇪 +49");
  next(QStringLiteral(" 151 1234\t5678 "));
  EXPECT_EQ(sentPath(), "POST /user/verifyPhone");
  EXPECT_EQ(QJsonDocument::fromJson(*http().sent.back().body).object().value("phone").toString(), "4915112345678");
}

TEST_F(NumberTest, WithoutACountryTheNumberGoesAlone) {
  openNumber();
  EXPECT_EQ(test::outlet<QPushButton>(screen, "btn_chooseCountry")->text(), "Country Code");
  test::outlet<QPushButton>(screen, "btn_chooseCountry")->click();
  ASSERT_TRUE(picker.showing());
  EXPECT_EQ(screen->composedPhone(), "");
  field()->setText("1234567");
  EXPECT_EQ(screen->composedPhone(), "1234567");
  ASSERT_TRUE(picker.choose(kGermany));
  EXPECT_EQ(test::outlet<QPushButton>(screen, "btn_chooseCountry")->text(), "🇩🇪  +49");
  EXPECT_EQ(screen->composedPhone(), "491234567");
}

TEST_F(NumberTest, TheLocalPatternWantsADigitAndFourToFifteenMore) {
  openNumber();
  const struct {
    const char* number;
    bool passes;
  } cases[] = {{"12345", true}, {"1234", false}, {"a1234", false}, {"1abcd", true}, {"1 2 3 4", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const std::size_t before = sentCount();
    next(QString::fromLatin1(c.number));
    if (c.passes) {
      EXPECT_EQ(sentCount(), before + 1);
      EXPECT_EQ(alert(), nullptr);
      http().failNext();  // the check ends, and with it the overlay
      clock().advance(1);
    } else {
      EXPECT_EQ(sentCount(), before);
      EXPECT_EQ(alertTitle(), "Alert!");
      EXPECT_EQ(alert()->message, "Enter Valid Number");
      tap("Ok");
    }
  }
}

// Enter, then Enter again while the check is on its way: the overlay has
// the keyboard, so the second one (and anything typed) reaches nothing,
// and Next itself does not start a second flow.
TEST_F(NumberTest, OneNextAtATimeAndTheNumberCannotChangeWhileItIsChecked) {
  openNumber();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field()->setFocus();
  field()->setText(QStringLiteral("15112345678"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(sentCount(), 1u);
  EXPECT_NE(QApplication::focusWidget(), field());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  screen->Btn_Next_Action();
  EXPECT_EQ(sentCount(), 1u) << "one check, one flow";
  EXPECT_EQ(field()->text(), QStringLiteral("15112345678"));
  // The check ends (a transport failure says nothing): the field has the
  // keyboard again and Next works.
  http().failNext();
  clock().advance(0.1);
  EXPECT_EQ(QApplication::focusWidget(), field());
  QTest::keyClick(field(), Qt::Key_Return);
  EXPECT_EQ(sentCount(), 2u);
}

TEST_F(NumberTest, TheFifteenthCharacterIsRefused) {
  openNumber();
  field()->setFocus();
  QTest::keyClicks(field(), "12345678901234");
  EXPECT_EQ(field()->text(), "12345678901234");
  QTest::keyClicks(field(), "5");
  EXPECT_EQ(field()->text(), "12345678901234") << "typing a fifteenth character";
  field()->setText("123");
  field()->setCursorPosition(3);
  field()->insert("456789012345");  // 15 in all: refused whole
  EXPECT_EQ(field()->text(), "123");
}

TEST_F(NumberTest, TheServiceSayingInvalidStopsAndATransportFailureSaysNothing) {
  openNumber();
  next("1511234567");
  ASSERT_TRUE(http().replyTo("/user/verifyPhone", json({{"error", false}, {"phone_valid", "false"}})));
  EXPECT_EQ(alertTitle(), "Enter Valid Number");
  tap("Ok");
  next("1511234567");
  http().failNext();
  clock().advance(10);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(sentCount(), 2u) << "nothing follows a failed check";
  EXPECT_FALSE(screen->progress().isShown());
}

TEST_F(NumberTest, ALinkedAccountIsToldAndTakesTheUserHome) {
  openNumber();
  upToLinkCheck();
  ASSERT_TRUE(http().replyTo("/user/info", kLinked));
  EXPECT_EQ(alertTitle(), "Zezuvor Successfully Connected");
  EXPECT_TRUE(app.ctx.globals.phoneConnected);
  tap("Ok");
  EXPECT_EQ(navigator.stack, QStringList{kRoot});
}

TEST_F(NumberTest, WithoutACodeItAsksAgainEveryFiveSecondsThenGivesUp) {
  picker.current = kGermany;
  openNumber();
  upToLinkCheck();
  const QByteArray noCode = json({{"error", false}, {"qrcode", QJsonObject{{"url", "https://qr.example/a.png"}}}});
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(http().replyTo("/user/info", kNotLinked));
    EXPECT_EQ(sentPath(), "GET /user/init?phone=4915112345678");
    ASSERT_TRUE(http().replyTo("phone=4915112345678", noCode));
    EXPECT_TRUE(screen->progress().isShown()) << "the overlay stays while the screen waits";
    EXPECT_EQ(app.ctx.globals.qrCodeLink, QStringLiteral("https://qr.example/a.png"));
    if (round < 3) {
      EXPECT_EQ(alert(), nullptr);
      const std::size_t before = sentCount();
      clock().advance(Number_ViewController::kRetrySeconds - 0.01);
      EXPECT_EQ(sentCount(), before) << "not before 5 s";
      clock().advance(0.01);
      EXPECT_EQ(sentPath(), "GET /user/info");
      EXPECT_EQ(screen->apiCallCount(), round + 1);
    }
  }
  EXPECT_EQ(alertTitle(), "Got Error") << "the fourth reply without a code";
  EXPECT_EQ(navigator.stack.back(), "Number_ViewController");
  tap("Ok");
  EXPECT_EQ(navigator.stack, QStringList{kRoot});
}

TEST_F(NumberTest, ACodeOpensThePairingCodeScreenEvenWhenItIsNull) {
  const struct {
    const char* name;
    QJsonValue code;
    const char* stored;
  } cases[] = {{"code", "K7QD9XPL", "K7QD9XPL"}, {"null", QJsonValue::Null, "null"}};
  openNumber();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    upToLinkCheck();
    ASSERT_TRUE(http().replyTo("/user/info", kNotLinked));
    http().reply(json({{"error", false}, {"code", c.code}}));
    EXPECT_EQ(navigator.stack.back(), "NumberCode_ViewController");
    EXPECT_EQ(app.ctx.globals.pairingCode, c.stored);
    EXPECT_FALSE(app.ctx.globals.qrCodeLink) << "no qrcode.url: no link";
    navigator.pop(true);
    clock().advance(1);
  }
}

TEST_F(NumberTest, BackStopsTheWaitingAndALateReplyDoesNothing) {
  openNumber();
  next("1511234567");
  ASSERT_TRUE(http().replyTo("/user/verifyPhone", json({{"error", false}, {"phone_valid", true}})));
  test::outlet<QPushButton>(screen, "btn_back")->click();
  EXPECT_EQ(navigator.stack.back(), "GetStarted_ViewController");
  const std::size_t before = sentCount();
  clock().advance(60);
  EXPECT_EQ(sentCount(), before) << "no link check after Back";

  // A reply already on its way when the user left.
  auto* again = openNumber();
  upToLinkCheck();
  again->Back_Action();
  ASSERT_TRUE(http().replyTo("/user/info", kRefused));
  clock().advance(1);
  EXPECT_EQ(alert(), nullptr);
}

// ---------------------------------------------------------------------------
// Pairing code

class NumberCodeTest : public LinkingTest {
 protected:
  NumberCodeTest() {
    navigator.stack << QStringLiteral("Number_ViewController") << QStringLiteral("NumberCode_ViewController");
    app.ctx.globals.pairingCode = QStringLiteral("abcdefgh");
  }
  NumberCode_ViewController* openCode() { return screen = open<NumberCode_ViewController>(); }
  // Runs time forward until the next poll went out; false when none came.
  bool nextPoll(double within = LinkFlow::kPollSeconds) {
    const std::size_t before = sentCount();
    clock().advance(within);
    return sentCount() == before + 1 && sentPath() == "GET /user/info";
  }
  NumberCode_ViewController* screen = nullptr;
};

TEST_F(NumberCodeTest, ShowsTheCodeSplitAndCopiesItWhole) {
  openCode();
  EXPECT_EQ(test::outlet<QLabel>(screen, "lbl_OTP")->text(), "abcd - efgh");
  EXPECT_EQ(test::outlet<QLabel>(screen, "lbl_title")->text(), "Authorization Code");
  EXPECT_GT(test::expectEveryControlNamed(screen), 1);
  auto* copy = test::outlet<QPushButton>(screen, "btn_copy");
  copy->click();
  EXPECT_EQ(app.platform.desktop.clipboard, "abcdefgh");
  EXPECT_EQ(copy->text(), "Code copied") << "the copy is confirmed visibly";
  clock().advance(3);
  EXPECT_EQ(copy->text(), "COPY CODE");
}

TEST_F(NumberCodeTest, AFourCharacterCodeShowsUnchanged) {
  app.ctx.globals.pairingCode = QStringLiteral("abcd");
  openCode();
  EXPECT_EQ(test::outlet<QLabel>(screen, "lbl_OTP")->text(), "abcd");
}

TEST_F(NumberCodeTest, TheGuideHasFivePicturesAndTheIndicatorFollowsTheScroll) {
  openCode();
  const auto cells = screen->findChildren<QWidget*>(QStringLiteral("MyCollectionViewCell"));
  ASSERT_EQ(cells.size(), 5);
  QStringList names;
  for (QWidget* cell : cells) {
    auto* image = cell->findChild<QLabel*>(QStringLiteral("displayimage"));
    names << image->property("imageName").toString();
    EXPECT_FALSE(image->pixmap().isNull()) << names.back().toStdString();
  }
  EXPECT_EQ(names, NumberCode_ViewController::imageArray());
  auto* page = test::outlet<PageIndicator>(screen, "sliderPage");
  EXPECT_EQ(page->numberOfPages(), 5);
  EXPECT_EQ(page->currentPage(), 0);
  auto* guide = test::outlet<QScrollArea>(screen, "imageslidercollectionview");
  const int w = guide->viewport()->width();
  ASSERT_GT(w, 0);
  guide->horizontalScrollBar()->setValue(2 * w);
  EXPECT_EQ(page->currentPage(), 2);
  guide->horizontalScrollBar()->setValue(w / 2 + 1);  // just past half way to the second
  EXPECT_EQ(page->currentPage(), 1);
}

TEST_F(NumberCodeTest, ANotLinkedReplyLeavesExactlyOnePollFiveSecondsLater) {
  openCode();
  EXPECT_TRUE(nextPoll(0.1)) << "the first poll 0.1 s after appearing";
  ASSERT_TRUE(http().replyTo("/user/info", kNotLinked));
  EXPECT_FALSE(app.ctx.globals.phoneConnected);
  EXPECT_TRUE(screen->isPollPending());
  // Appearing again while a poll waits does not add a second chain.
  screen->viewWillAppear();
  EXPECT_TRUE(nextPoll(LinkFlow::kPollSeconds));
  EXPECT_FALSE(screen->isPollPending()) << "nothing pending while the poll is out";
  screen->viewWillAppear();  // appearing while a poll is out adds none either
  EXPECT_FALSE(screen->isPollPending());
  ASSERT_TRUE(http().replyTo("/user/info", kNotLinked));
  EXPECT_TRUE(nextPoll(LinkFlow::kPollSeconds));
  EXPECT_EQ(http().pending.size(), 1u) << "one poll at a time";
}

TEST_F(NumberCodeTest, BackStopsAllPolling) {
  openCode();
  EXPECT_TRUE(nextPoll(0.1));
  ASSERT_TRUE(http().replyTo("/user/info", kNotLinked));
  test::outlet<QPushButton>(screen, "btn_back")->click();
  EXPECT_EQ(navigator.stack.back(), "Number_ViewController") << "not linked: back to the number";
  const std::size_t before = sentCount();
  clock().advance(60);
  EXPECT_EQ(sentCount(), before);
}

TEST_F(NumberCodeTest, BackWithAPollOutIgnoresItsReply) {
  openCode();
  EXPECT_TRUE(nextPoll(0.1));
  screen->Back_Action();
  ASSERT_TRUE(http().replyTo("/user/info", kRefused));
  clock().advance(60);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(sentCount(), 1u);
}

TEST_F(NumberCodeTest, ALinkedReplyGoesHomeWithTheSuccessMessage) {
  openCode();
  EXPECT_TRUE(nextPoll(0.1));
  ASSERT_TRUE(http().replyTo("/user/info", kLinked));
  EXPECT_EQ(navigator.stack, QStringList{kRoot});
  EXPECT_EQ(alertTitle(), "Zezuvor Successfully Connected");
  EXPECT_TRUE(app.ctx.globals.phoneConnected);
  EXPECT_FALSE(screen->isPollPending());
  EXPECT_FALSE(test::outlet<QWidget>(screen, "Connect_View")->isHidden());
}

TEST_F(NumberCodeTest, AnErrorStopsThePollAndOkGoesHome) {
  openCode();
  EXPECT_TRUE(nextPoll(0.1));
  http().failNext();
  EXPECT_EQ(alertTitle(), "Got Error");
  EXPECT_FALSE(screen->isPollPending());
  tap("Ok");
  EXPECT_EQ(navigator.stack, QStringList{kRoot});
  const std::size_t before = sentCount();
  clock().advance(60);
  EXPECT_EQ(sentCount(), before);
}

TEST_F(NumberCodeTest, NoNetworkStopsThePoll) {
  app.platform.reachability.reachable = false;
  openCode();
  clock().advance(0.1);
  EXPECT_EQ(alertTitle(), "Please check network connection.");
  EXPECT_EQ(sentCount(), 0u);
  EXPECT_FALSE(screen->isPollPending());
}

// ---------------------------------------------------------------------------
// QR

class QrTest : public LinkingTest {
 protected:
  QrTest() { navigator.stack.push_back(QStringLiteral("QR_ViewController")); }
  QR_ViewController* openQr() { return screen = open<QR_ViewController>(); }
  // The first poll, answered "not linked" with the image at `qr`.
  void firstPollNotLinked(const QString& qr) {
    clock().advance(0.1);
    ASSERT_EQ(sentPath(), "GET /user/info");
    ASSERT_TRUE(http().replyTo("/user/info", info(false, qr)));
  }
  QR_ViewController* screen = nullptr;
  const QString kImage = QStringLiteral("http://127.0.0.1:8787/qr/abc.png");
};

TEST_F(QrTest, LoadsWithBothPanelsHiddenAndItsTexts) {
  openQr();
  EXPECT_TRUE(test::outlet<QWidget>(screen, "Connect_View")->isHidden());
  EXPECT_TRUE(test::outlet<QWidget>(screen, "NotConnect_View")->isHidden());
  EXPECT_EQ(test::outlet<QPushButton>(screen, "ShareQRBtn")->text(), "Share QR Code");
  auto* help = test::outlet<QPushButton>(screen, "helpforscanBtn");
  EXPECT_EQ(help->text(), "Help for Scan?");
  EXPECT_TRUE(help->font().underline());
  EXPECT_EQ(screen->progress().text(), "Please Wait..");
  EXPECT_GT(test::expectEveryControlNamed(screen), 5);
}

TEST_F(QrTest, AValidImageShowsAndExactlyOnePollIsPendingFiveSecondsLater) {
  openQr();
  firstPollNotLinked(kImage);
  EXPECT_FALSE(test::outlet<QWidget>(screen, "NotConnect_View")->isHidden());
  EXPECT_TRUE(screen->progress().isShown()) << "the overlay stays while the image loads";
  ASSERT_EQ(http().sent.back().url, kImage);
  EXPECT_FALSE(screen->isPollPending()) << "the next poll waits for the image";
  ASSERT_TRUE(http().replyTo("/qr/abc.png", png(29, 29)));
  EXPECT_EQ(screen->shownImageName(), "");
  EXPECT_EQ(screen->shownQrImage().size(), QSize(29, 29));
  clock().advance(0.1);
  EXPECT_FALSE(screen->progress().isShown());
  EXPECT_TRUE(screen->isPollPending());
  const std::size_t before = sentCount();
  clock().advance(LinkFlow::kPollSeconds - 0.2);
  EXPECT_EQ(sentCount(), before);
  clock().advance(0.1);
  EXPECT_EQ(sentPath(), "GET /user/info");
  EXPECT_EQ(sentCount(), before + 1);
}

TEST_F(QrTest, AnEmptyAddressShowsTheNotConnectedIconAndAsksForALink) {
  openQr();
  firstPollNotLinked(QString());
  EXPECT_EQ(screen->shownImageName(), "linkNotConnectedIcon");
  EXPECT_EQ(sentPath(), "GET /user/init");
  EXPECT_TRUE(screen->isPollPending());
  clock().advance(LinkFlow::kPollSeconds);
  EXPECT_EQ(sentPath(), "GET /user/info");
}

// A hostile or broken image source: nothing is shown from it, the screen
// asks for a fresh link and goes on polling.
TEST_F(QrTest, AHostileImageSourceLeavesTheScreenPolling) {
  const struct {
    const char* name;
    QString address;
    std::optional<QByteArray> body;  // none: the download never answers
    bool fetched;
  } cases[] = {
      {"file address", QStringLiteral("file:///etc/passwd"), QByteArray(), false},
      {"ftp address", QStringLiteral("ftp://127.0.0.1/qr.png"), QByteArray(), false},
      {"plain http elsewhere", QStringLiteral("http://qr.example.com/qr.png"), QByteArray(), false},
      {"not an image", kImage, QByteArray("<html>hello</html>"), true},
      {"over 4 MiB", kImage, png(29, 29) + QByteArray(LinkFlow::kMaxImageBytes, 'x'), true},
      {"huge picture", kImage, png(20000, 1), true},
      {"never answers", kImage, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    http().pending.clear();
    http().sent.clear();
    auto* s = openQr();
    firstPollNotLinked(c.address);
    ASSERT_EQ(http().sent.back().url == kImage, c.fetched);
    if (c.fetched && c.body) {
      ASSERT_TRUE(http().replyTo("/qr/abc.png", *c.body));
    }
    if (!c.body) {
      EXPECT_TRUE(s->shownImageName().isEmpty()) << "still waiting";
      clock().advance(LinkFlow::kImageDeadlineSeconds);
    }
    EXPECT_EQ(s->shownImageName(), "linkNotConnectedIcon");
    EXPECT_TRUE(s->shownQrImage().isNull());
    EXPECT_EQ(sentPath(), "GET /user/init");
    EXPECT_TRUE(s->isPollPending());
    clock().advance(LinkFlow::kPollSeconds);
    EXPECT_EQ(sentPath(), "GET /user/info") << "polling goes on";
    if (!c.body) {
      // The stuck download still owes its answer: the next poll starts no
      // second one.
      ASSERT_TRUE(http().replyTo("/user/info", info(false, kImage)));
      EXPECT_EQ(sentPath(), "GET /user/init");
      ASSERT_TRUE(http().replyTo("/qr/abc.png", png(29, 29)));
      EXPECT_TRUE(s->shownQrImage().isNull()) << "a download past its deadline is dropped";
    }
    delete s;
    EXPECT_EQ(alertTitle(), "") << c.name;
  }
}

TEST_F(QrTest, ShareOffersTheLinkOnlyOnceTheServiceGaveOne) {
  openQr();
  test::outlet<QPushButton>(screen, "ShareQRBtn")->click();
  EXPECT_EQ(alert(), nullptr) << "share without a link does nothing";
  firstPollNotLinked(QString());
  ASSERT_TRUE(http().replyTo("/user/init",
                             json({{"error", false}, {"qrcode", QJsonObject{{"url", "https://qr.example/t.png"}}}})));
  test::outlet<QPushButton>(screen, "ShareQRBtn")->click();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->message, "https://qr.example/t.png");
  ASSERT_TRUE(tap(ShareTexts::copy));
  EXPECT_EQ(app.platform.desktop.clipboard, "https://qr.example/t.png");
}

TEST_F(QrTest, ALinkedReplyGoesHomeWithTheSuccessMessage) {
  openQr();
  firstPollNotLinked(QString());
  clock().advance(LinkFlow::kPollSeconds);
  ASSERT_TRUE(http().replyTo("/user/info", kLinked));
  EXPECT_EQ(navigator.stack, QStringList{kRoot});
  EXPECT_EQ(alertTitle(), "Zezuvor Successfully Connected");
  EXPECT_FALSE(test::outlet<QWidget>(screen, "Connect_View")->isHidden());
  EXPECT_TRUE(test::outlet<QWidget>(screen, "ShareQRBtn")->isHidden());
  EXPECT_FALSE(screen->isPollPending());
}

TEST_F(QrTest, AnErrorShowsUnlinkAndOkGoesBackOneScreen) {
  openQr();
  clock().advance(0.1);
  ASSERT_TRUE(http().replyTo("/user/info", kRefused));
  EXPECT_EQ(screen->shownImageName(), "unlink");
  EXPECT_EQ(alertTitle(), "Got Error");
  tap("Ok");
  EXPECT_EQ(navigator.stack.back(), "GetStarted_ViewController");
  const std::size_t before = sentCount();
  clock().advance(60);
  EXPECT_EQ(sentCount(), before);
}

TEST_F(QrTest, BackStopsPollingAndALateImageIsDropped) {
  openQr();
  firstPollNotLinked(kImage);
  test::outlet<QPushButton>(screen, "btn_back")->click();
  EXPECT_EQ(navigator.stack.back(), "GetStarted_ViewController");
  ASSERT_TRUE(http().replyTo("/qr/abc.png", QByteArray("junk")));
  clock().advance(60);
  EXPECT_EQ(sentCount(), 2u) << "no /user/init, no poll after Back";
  EXPECT_EQ(alert(), nullptr);
}

TEST_F(QrTest, HelpFaqAndSupportOpenTheirScreens) {
  openQr();
  test::outlet<QPushButton>(screen, "faqBtn")->click();
  EXPECT_EQ(navigator.stack.back(), "Web_ViewController");
  navigator.pop(true);
  test::outlet<QPushButton>(screen, "helpforscanBtn")->click();
  EXPECT_EQ(navigator.stack.back(), "Web_ViewController");
  navigator.pop(true);
  test::outlet<QPushButton>(screen, "liveBtn")->click();
  EXPECT_EQ(navigator.presented, QStringList{"SupportChat_ViewController"});
  EXPECT_FALSE(app.platform.keyboard.enabled);
}

// ---------------------------------------------------------------------------
// On the window's real stack

// The screens made by the real stack, which deletes what it pops: a linked
// reply takes every linking screen off at once and leaves nothing behind
// that still runs.
TEST(LinkingOnTheStack, ALinkedReplyPopsEveryLinkingScreenAndNothingRunsAfter) {
  for (const char* waiting : {"QR_ViewController", "NumberCode_ViewController"}) {
    SCOPED_TRACE(waiting);
    test::TestApp app;
    ScreenRegistry registry;
    registry.initial = QStringLiteral("Root");
    registry.add(QStringLiteral("Root"), [](AppContext& ctx) { return new Screen(ctx); });
    registry.add(QStringLiteral("GetStarted_ViewController"),
                 [](AppContext& ctx) { return new GetStarted_ViewController(ctx); });
    registry.add(QStringLiteral("NumberCode_ViewController"),
                 [](AppContext& ctx) { return new NumberCode_ViewController(ctx); });
    registry.add(QStringLiteral("QR_ViewController"), [](AppContext& ctx) { return new QR_ViewController(ctx); });
    QWidget window;
    window.resize(390, 844);
    StackNavigator stack(app.ctx, registry, &window);
    stack.resize(window.size());
    app.ctx.navigator = &stack;
    window.show();
    stack.showInitial();
    stack.push(QStringLiteral("GetStarted_ViewController"), true);
    ASSERT_TRUE(app.platform.http.replyTo("/user/info", kNotLinked));
    stack.push(QString::fromLatin1(waiting), true);
    app.platform.scheduler.advance(0.1);
    ASSERT_TRUE(app.platform.http.replyTo("/user/info", kLinked));
    EXPECT_EQ(stack.identifiers(), QStringList{"Root"});
    ASSERT_NE(AlertCenter::of(&window)->current(), nullptr);
    EXPECT_EQ(AlertCenter::of(&window)->current()->title, "Zezuvor Successfully Connected");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::size_t sent = app.platform.http.sent.size();
    app.platform.scheduler.advance(60);
    EXPECT_EQ(app.platform.http.sent.size(), sent) << "no poll after the screens went";
    EXPECT_EQ(app.platform.scheduler.pendingTimers(), 0u);
    app.ctx.navigator = nullptr;
  }
}

}  // namespace
}  // namespace qm
