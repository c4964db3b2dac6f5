/*
 * Checks when the rating prompt may appear and what each answer does, first on the stored settings
 * alone, then with the overlay on a host widget, and last through the home screen. The counting
 * fixtures call countRatingCheck() directly; RateTest lets a ViewModelRate put up overlays, clicks
 * their buttons and reads the outcome from the settings and the fake desktop. The layers meet in
 * the settings, which hold a running count, two answer flags and the last version prompted for. A
 * test that needs a late count writes it beforehand.
 */
#include "contacts/ViewModelRate.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QUrlQuery>
#include <optional>

#include "base/BuildConfig.h"
#include "contacts/HomeViewController.h"
#include "contacts/RatePopUp.h"
#include "support/CaseNames.h"
#include "support/FakeUserNotifications.h"
#include "support/Fakes.h"
#include "ui/AlertCenter.h"

namespace qm {
namespace {

using namespace test;
using K = UserDefaultsKeys;

const char kIdentity[] = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
const char kBuild[] = "42";

// The counting alone, on the settings.
class RateCountTest : public ::testing::Test {
 protected:
  // The checks among the next `checks` that ask (1-based).
  std::vector<int> askingChecks(int checks) {
    std::vector<int> asked;
    for (int i = 1; i <= checks; ++i)
      if (countRatingCheck(settings, QString::fromLatin1(kBuild))) asked.push_back(i);
    return asked;
  }
  TestApp app;
  Settings& settings = app.ctx.settings;
};

// The count reaches 4 on the fourth check and asks; the fifth turns it back to 0. Ten further
// checks therefore ask at 4, reset at 5, count 1 to 4 over checks 6 to 9, and ask at 9.
TEST_F(RateCountTest, ANewUserIsAskedOnTheFourthOfEveryFiveChecks) {
  EXPECT_EQ(askingChecks(4), std::vector<int>{4});
  EXPECT_EQ(settings.getInt(K::processCompletedCount), 4);
  EXPECT_EQ(askingChecks(1), std::vector<int>{}) << "the fifth check asks nothing";
  EXPECT_EQ(settings.getInt(K::processCompletedCount), 0) << "and starts the count again";
  EXPECT_EQ(settings.getText(K::lastVersionPromptedForReview), std::optional<QString>(QString()));
  EXPECT_EQ(askingChecks(10), (std::vector<int>{4, 9}));
}

TEST_F(RateCountTest, AUserWhoRatedIsNeverAskedAgainAndNothingIsCounted) {
  settings.setBool(K::RateGiven, true);
  settings.setInt(K::processCompletedCount, 2);
  EXPECT_TRUE(askingChecks(250).empty());
  EXPECT_EQ(settings.getInt(K::processCompletedCount), 2);
}

// dontLike decides here although RateGiven is set too. Starting from 4, the 96th check brings the
// count to 100, and checks 196 and 296 bring it to 200 and 300; passing 5 resets nothing for this
// user.
TEST_F(RateCountTest, AUserWhoDeclinedIsAskedOnEveryHundredthCheck) {
  settings.setBool(K::dontLike, true);
  settings.setBool(K::RateGiven, true);
  settings.setInt(K::processCompletedCount, 4);
  EXPECT_EQ(askingChecks(300), (std::vector<int>{96, 196, 296}));
  EXPECT_EQ(settings.getInt(K::processCompletedCount), 304) << "the declined count never starts again";
}

// When the version stored at the last prompt keeps the prompt away.
struct VersionCase {
  const char* name;
  std::optional<const char*> stored;  // lastVersionPromptedForReview, or absent
  const char* build;
  bool asks;
};

class RateVersionTest : public RateCountTest, public ::testing::WithParamInterface<VersionCase> {
 protected:
  void SetUp() override {
    if (GetParam().stored) settings.setText(K::lastVersionPromptedForReview, QString::fromLatin1(*GetParam().stored));
  }
  bool check() { return countRatingCheck(settings, QString::fromLatin1(GetParam().build)); }
};

// One check takes the count from 3 to 4, where a new user is due, so only the version can make the
// rows differ. A prompt held back still uses up its turn.
TEST_P(RateVersionTest, NewUserOnTheFourthCheck) {
  settings.setInt(K::processCompletedCount, 3);
  EXPECT_EQ(check(), GetParam().asks);
  EXPECT_EQ(settings.getInt(K::processCompletedCount), 4) << "counted either way";
}

TEST_P(RateVersionTest, DeclinedUserOnTheHundredthCheck) {
  settings.setBool(K::dontLike, true);
  settings.setBool(K::RateGiven, true);
  settings.setInt(K::processCompletedCount, 99);
  EXPECT_EQ(check(), GetParam().asks);
  EXPECT_EQ(settings.getInt(K::processCompletedCount), 100);
}

// The one row that holds the prompt back has a non-empty stored text equal to the build. In the
// last row both texts are empty and it still asks, so plain equality would not be enough.
INSTANTIATE_TEST_SUITE_P(Versions, RateVersionTest,
                         ::testing::Values(VersionCase{"never prompted", std::nullopt, "42", true},
                                           VersionCase{"emptied by a reset", "", "42", true},
                                           VersionCase{"prompted for another build", "41", "42", true},
                                           VersionCase{"prompted for this build", "42", "42", false},
                                           VersionCase{"an empty build differs from itself", "", "", true}),
                         ByName{});

// The controller with its overlay over a host screen.
class RateTest : public ::testing::Test {
 protected:
  // The host is created before window.show() and so becomes visible with the window; a child added
  // later would stay hidden until shown itself, and shown() counts only visible overlays. The
  // identity is stored before reload(), as the mail test expects it in the body.
  RateTest() {
    app.ctx.settings.setText(K::GET_UUID, QString::fromLatin1(kIdentity));
    app.ctx.credentials.reload();
    window.resize(390, 844);
    host = new QWidget(&window);
    host->resize(390, 844);
    window.show();
  }

  Settings& settings() { return app.ctx.settings; }
  // Runs one check; true when it put a new overlay up.
  bool check() {
    // The pointers are compared because an unanswered overlay from an earlier check may still be
    // the current one and must not pass for a new one.
    RatePopUp* before = rate.ratePopUp();
    rate.checkAndShowRatePopUp(host);
    return rate.ratePopUp() && rate.ratePopUp() != before;
  }
  // Runs checks until one asks; how many it took (0 if none within `most`).
  int checksUntilAsked(int most) {
    for (int i = 1; i <= most; ++i)
      if (check()) return i;
    return 0;
  }
  // The overlays on show over the host, bottom first.
  QList<RatePopUp*> shown() const {
    QList<RatePopUp*> out;
    for (RatePopUp* p : host->findChildren<RatePopUp*>(Qt::FindDirectChildrenOnly))
      if (p->isVisible()) out.append(p);
    return out;
  }
  template <class T = QPushButton>
  T* in(RatePopUp* popup, const char* name) const {
    T* w = popup ? popup->findChild<T*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Clicks a button of the current overlay and lets a removed one go.
  void tap(const char* name) {
    ASSERT_NE(rate.ratePopUp(), nullptr);
    in(rate.ratePopUp(), name)->click();
    // No event loop runs here, so a deleteLater() would stay pending; the deferred deletions are
    // sent by hand, before the expectations look at the host.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Needs a new user's settings with the count at 0. A failed ASSERT leaves only this helper, not
  // the test that called it.
  void reachThePrompt() {
    ASSERT_EQ(checksUntilAsked(4), 4);
    ASSERT_EQ(shown().size(), 1);
  }
  const Alert* alert() { return AlertCenter::of(host)->current(); }
  QString mailBody() const {
    // Anything but exactly one opened mailto address gives an empty body, which fails the
    // comparison. Full decoding turns percent-encoded line breaks and spaces back into plain
    // characters.
    const QList<QUrl>& opened = app.platform.desktop.opened;
    if (opened.size() != 1 || opened.front().scheme() != QLatin1String("mailto")) return QString();
    return QUrlQuery(opened.front()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
  }

  // Destroyed in reverse order: the view model first, then the window with the host and its
  // overlays, and last the application whose context they use.
  TestApp app;
  QWidget window;
  QWidget* host = nullptr;
  ViewModelRate rate{app.ctx, QString::fromLatin1(kBuild)};
};

TEST_F(RateTest, TheFourthCheckCoversTheHostWithTheQuestion) {
  EXPECT_EQ(checksUntilAsked(3), 0);
  EXPECT_TRUE(shown().isEmpty());
  ASSERT_TRUE(check());
  ASSERT_EQ(shown().size(), 1);
  RatePopUp* popup = shown().front();
  EXPECT_EQ(popup, rate.ratePopUp());
  EXPECT_EQ(rate.host(), host);
  EXPECT_EQ(popup->geometry(), host->rect());
  EXPECT_EQ(in<QLabel>(popup, "lbl_areyou")->text(), QStringLiteral("Are you enjoying App?"));
  EXPECT_EQ(in<QLabel>(popup, "lbl_yourfeedback")->text(), QStringLiteral("Your feedback will help us to improve."));
  EXPECT_EQ(in(popup, "writeUsBtn")->text(), QStringLiteral("Any issue write us"));
  EXPECT_TRUE(in(popup, "writeUsBtn")->font().underline());
  EXPECT_EQ(in(popup, "laterBtn")->text(), QStringLiteral("Later"));
  for (const char* name : {"happyBtn", "unhappybtn", "writeUsBtn", "laterBtn"}) {
    EXPECT_FALSE(in(popup, name)->accessibleName().isEmpty()) << name;
    EXPECT_TRUE(in(popup, name)->isVisible()) << name;
  }
}

// The unanswered prompt left the count at 4: the next check resets it to 0 and four more reach 4
// again, hence five. Later then removes just the second overlay and leaves no current one,
// although the first is still on the host.
TEST_F(RateTest, AnUnansweredOverlayStaysAndTheAnswersActOnTheNewestOne) {
  reachThePrompt();
  RatePopUp* first = rate.ratePopUp();
  EXPECT_EQ(checksUntilAsked(5), 5) << "the ninth check asks again";
  ASSERT_EQ(shown().size(), 2);
  EXPECT_EQ(shown().front(), first);
  tap("laterBtn");
  EXPECT_EQ(shown(), QList<RatePopUp*>{first});
  EXPECT_EQ(rate.ratePopUp(), nullptr);
}

// Later sets the count to 0 itself, so the next prompt takes four checks, not the five that follow
// an unanswered overlay.
TEST_F(RateTest, LaterStartsTheCountAgain) {
  reachThePrompt();
  tap("laterBtn");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(settings().getInt(K::processCompletedCount), 0);
  EXPECT_EQ(settings().getText(K::lastVersionPromptedForReview), std::optional<QString>(QString()));
  EXPECT_FALSE(settings().getBool(K::RateGiven));
  EXPECT_EQ(checksUntilAsked(10), 4) << "the next overlay four checks later";
  EXPECT_TRUE(app.platform.desktop.opened.isEmpty());
}

// No leaves the count at 4 and sets both flags, which moves the user to the rule of the hundredth
// check: 100 - 4 = 96 checks remain.
TEST_F(RateTest, NoMeansOnlyEveryHundredthCheck) {
  reachThePrompt();
  tap("unhappybtn");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_TRUE(settings().getBool(K::dontLike));
  EXPECT_TRUE(settings().getBool(K::RateGiven));
  EXPECT_EQ(checksUntilAsked(200), 96);
  EXPECT_EQ(settings().getInt(K::processCompletedCount), 100);
  EXPECT_EQ(shown().size(), 1);
  EXPECT_TRUE(app.platform.desktop.opened.isEmpty());
}

TEST_F(RateTest, YesOpensTheStorePageAndEndsThePrompting) {
  reachThePrompt();
  tap("happyBtn");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(app.platform.desktop.opened, QList<QUrl>{QUrl(app.ctx.config.appStorePage)});
  EXPECT_TRUE(settings().getBool(K::RateGiven));
  EXPECT_FALSE(settings().getBool(K::dontLike));
  EXPECT_EQ(settings().getInt(K::processCompletedCount), 0);
  EXPECT_EQ(settings().getText(K::lastVersionPromptedForReview), std::optional<QString>(QString()))
      << "the reset empties the version the answer stored";
  EXPECT_EQ(checksUntilAsked(250), 0);
}

// An earlier No outlasts a Yes, because dontLike is not cleared and takes precedence over
// RateGiven. This prompt came at count 100; the next is 100 checks away.
TEST_F(RateTest, YesAfterNoKeepsTheHundredthCheckPrompting) {
  settings().setBool(K::dontLike, true);
  settings().setBool(K::RateGiven, true);
  settings().setInt(K::processCompletedCount, 99);
  ASSERT_TRUE(check());
  tap("happyBtn");
  EXPECT_TRUE(settings().getBool(K::dontLike));
  EXPECT_EQ(checksUntilAsked(250), 100);
}

TEST_F(RateTest, AStorePageThatIsNotAWebAddressOpensNothingButTheAnswerCounts) {
  app.ctx.config.appStorePage = QStringLiteral("javascript:alert(1)");
  reachThePrompt();
  tap("happyBtn");
  EXPECT_TRUE(app.platform.desktop.opened.isEmpty());
  EXPECT_TRUE(settings().getBool(K::RateGiven));
  EXPECT_TRUE(shown().isEmpty());
}

TEST_F(RateTest, YesWithoutItsHostTakesNoAnswer) {
  reachThePrompt();
  delete host;  // the overlay goes with it
  host = nullptr;
  // Called directly, since the button that would lead here was deleted with the overlay. The view
  // model has to notice that its host is gone and leave desktop, flags and count alone.
  rate.rateUs();
  EXPECT_TRUE(app.platform.desktop.opened.isEmpty());
  EXPECT_FALSE(settings().getBool(K::RateGiven));
  EXPECT_EQ(settings().getInt(K::processCompletedCount), 4);
}

TEST_F(RateTest, WriteUsMailsSupportAndLeavesTheOverlay) {
  reachThePrompt();
  RatePopUp* popup = rate.ratePopUp();
  tap("writeUsBtn");
  EXPECT_EQ(shown(), QList<RatePopUp*>{popup});
  EXPECT_EQ(rate.ratePopUp(), popup);
  ASSERT_EQ(app.platform.desktop.opened.size(), 1);
  EXPECT_EQ(app.platform.desktop.opened.front().path(), QStringLiteral("help@quillmark.app"));
  // The marketing version, the identity and the system, each on its own
  // line after five blank-looking ones.
  EXPECT_EQ(mailBody(), QStringLiteral("Write your message/issue here.\n \n \n \n \n \nApp Version: ") +
                            QStringLiteral(QM_APP_VERSION) + QStringLiteral(" ;   \n UUID : ") +
                            QString::fromLatin1(kIdentity) + QStringLiteral(" \n OS Version: ") +
                            QSysInfo::prettyProductName() + QStringLiteral(" "));
  EXPECT_EQ(settings().getInt(K::processCompletedCount), 4) << "writing is no answer";
  EXPECT_FALSE(settings().getBool(K::RateGiven));
  // The overlay still answers once the mail is written.
  tap("laterBtn");
  EXPECT_TRUE(shown().isEmpty());
}

TEST_F(RateTest, WriteUsWithoutAMailProgramSaysSo) {
  // With no handler for mailto the mail cannot be opened, so an alert over the host takes its
  // place; the overlay stays, as no answer was given.
  app.platform.desktop.handlers.removeAll(QStringLiteral("mailto"));
  reachThePrompt();
  tap("writeUsBtn");
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("Please Setup Mail configuration in your device to send Mail."));
  EXPECT_EQ(alert()->message, app.ctx.config.supportMail) << "the address, to write from anywhere";
  EXPECT_TRUE(app.platform.desktop.opened.isEmpty());
  EXPECT_EQ(shown().size(), 1);
}

// The home screen asks at its appearances while the account is linked.
struct HomeCase {
  const char* name;
  bool linked;
  int counted;  // processCompletedCount after four appearances
  bool asks;
};

class HomeRateTest : public ::testing::TestWithParam<HomeCase> {};

// Each round is one visit to the screen. For a linked account each visit makes one check, so the
// fourth brings a new user's count to 4 and the prompt; otherwise the visits are not even counted.
TEST_P(HomeRateTest, FourAppearances) {
  const HomeCase& c = GetParam();
  TestApp app;
  FakeUserNotifications center;
  FakeNavigator navigator;
  app.ctx.navigator = &navigator;
  QWidget window;
  window.resize(390, 844);
  auto* home = new HomeViewController(app.ctx, center, &window);
  home->resize(390, 844);
  app.ctx.settings.setBool(K::Introshowed, true);
  home->loadIfNeeded();
  app.ctx.globals.loginSucceeded = true;
  app.ctx.globals.phoneConnected = c.linked;
  for (int i = 0; i < 4; ++i) {
    home->viewWillAppear();
    home->viewDidDisappear();
  }
  EXPECT_EQ(app.ctx.settings.getInt(K::processCompletedCount), c.counted);
  RatePopUp* popup = home->findChild<RatePopUp*>();
  // The window is never shown, so isVisible() would be false even for an open overlay; isHidden()
  // tells whether the overlay itself is hidden.
  EXPECT_EQ(popup != nullptr && !popup->isHidden(), c.asks);
  if (popup) {
    EXPECT_EQ(popup->geometry(), home->rect()) << "over the whole screen";
  }
  // The navigator is declared after `app` and so destroyed before it; the context must not keep
  // its address until then.
  app.ctx.navigator = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Appearances, HomeRateTest,
                         ::testing::Values(HomeCase{"linked", true, 4, true}, HomeCase{"not linked", false, 0, false}),
                         ByName{});

}  // namespace
}  // namespace qm
