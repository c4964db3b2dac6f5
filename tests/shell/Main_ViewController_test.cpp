/*
 * Tests the main container screen and its side menu under a virtual clock: opening and closing by
 * button, drag, tap and keyboard, and what choosing a row does. ContainerTest builds a navigator
 * with the real container and menu and with stubs for the other screens; a test acts through sent
 * events or selectedCell(), advances the clock with settle(), then reads the container, the
 * navigator, the alerts or the fake desktop's record. SideMenuTest loads the menu alone, with the
 * fixture as its delegate. Motions progress only when the clock is advanced, so checks of a final
 * position have to follow settle().
 */
#include "shell/Main_ViewController.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include "base/Localization.h"
#include "shell/SideMenuCell.h"
#include "support/CaseNames.h"
#include "support/Fakes.h"
#include "ui/AlertCenter.h"
#include "ui/ShareSheet.h"
#include "ui/StackNavigator.h"

namespace qm {
namespace {

using namespace test;

// The container tests store this identity before any screen is made; the identity tests let it
// arrive after the menu has loaded.
const char kIdentity[] = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";

// A content or presented screen that only shows its name; content screens
// carry the menu button as the real ones do.
class StubScreen final : public Screen {
 public:
  StubScreen(AppContext& ctx, bool withMenuButton) : Screen(ctx) {
    if (!withMenuButton) return;
    auto* b = new QPushButton(QStringLiteral("Menu"), this);
    b->setObjectName(QStringLiteral("sideMenuBtn"));
    b->setGeometry(10, 10, 60, 40);
    connect(b, &QPushButton::clicked, this, [this] {
      // The receiver is found by the slot it offers and not by its class, and a stub that finds
      // none does nothing. The lookup takes the signature with its parentheses, invokeMethod() the
      // bare name.
      if (QObject* c = enclosingOffering(this, "revealSideMenu()")) QMetaObject::invokeMethod(c, "revealSideMenu");
    });
  }
};

class ContainerTest : public ::testing::Test {
 protected:
  ContainerTest() {
    registry.initial = QStringLiteral("Main_ViewController");
    registry.add(QStringLiteral("Main_ViewController"), [](AppContext& c) { return new Main_ViewController(c); });
    registry.add(QStringLiteral("SideMenuID"), [](AppContext& c) { return new SideMenuViewController(c); });
    // The stubs do not set their own objectName, yet the tests recognise content by it: the name
    // they see is the identifier registered here.
    for (const char* id : {"HomeViewController", "Setting_ViewController"})
      registry.add(QString::fromLatin1(id), [](AppContext& c) { return new StubScreen(c, true); });
    for (const char* id : {"Detox_ViewController", "SupportChat_ViewController", "Web_ViewController"})
      registry.add(QString::fromLatin1(id), [](AppContext& c) { return new StubScreen(c, false); });
    // reload() reads the identity back from the settings, so the text is stored first. Both steps
    // come before the first screen is made.
    app.ctx.settings.setText(UserDefaultsKeys::GET_UUID, QString::fromLatin1(kIdentity));
    app.ctx.credentials.reload();
    nav = new StackNavigator(app.ctx, registry, &window);
    // The context gets its navigator before showInitial() builds the container, which takes that
    // same context.
    app.ctx.navigator = nav;
    window.resize(390, 844);
    nav->resize(390, 844);
    window.show();
    nav->showInitial();
    scheduler().runPending();
  }
  // Members are destroyed after this body has run, the window before the app, so the context drops
  // its pointer to the navigator first.
  ~ContainerTest() override { app.ctx.navigator = nullptr; }

  VirtualScheduler& scheduler() { return app.platform.scheduler; }
  // The container stays at the bottom of the stack while another screen is shown over it, so
  // front() finds it either way.
  Main_ViewController* container() const { return qobject_cast<Main_ViewController*>(nav->screens().front()); }
  // Asking for the menu can create it. A test of its absence has to look with findChild() before
  // calling this.
  SideMenuViewController* menu() const { return container()->sideMenu(); }
  QWidget* content() const { return container()->content(); }
  // Lets the motion end and the layouts it asked for run.
  void settle() {
    // 0.6 s has to outlast the motion, which is still running 0.25 s after it starts. Posted
    // layout requests are then delivered by hand, since no event loop runs in a test.
    scheduler().advance(0.6);
    QCoreApplication::sendPostedEvents();
  }
  void open() {
    container()->sideMenuState(true);
    settle();
    ASSERT_TRUE(container()->isExpanded());
  }

  // The mouse, as the window system sends it: to the widget under it.
  void mouse(QEvent::Type type, QWidget* target, QPoint inContainer, Qt::MouseButtons held) {
    // Points are given in the container's coordinates and converted through global ones, so a test
    // names the same place whichever widget receives the event.
    const QPointF global = container()->mapToGlobal(QPointF(inContainer));
    const QPointF local = target->mapFromGlobal(global);
    // By Qt's convention a move names no button of its own and reports the held ones, while a
    // release names its button, which is then no longer among those held.
    QMouseEvent e(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  // Presses on `target` at x, moves by `dx` over `seconds` in steps, and
  // leaves the pointer down. The first step goes 12 points in 0.1 s per
  // `startSpeed`.
  void dragBy(QWidget* target, int x, int dx, double seconds, int steps = 10) {
    const int y = 400;
    mouse(QEvent::MouseButtonPress, target, {x, y}, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
      // The clock moves before each step so that the pointer has a speed: 100 points in 1.0 s is
      // 10 points each 0.1 s, while 150 in 0.1 s is 15 points each 0.01 s. The position below is
      // computed from the start and divided last, so integer rounding does not add up and the
      // final step lands on x + dx exactly.
      scheduler().advance(seconds / steps);
      mouse(QEvent::MouseMove, target, {x + dx * i / steps, y}, Qt::LeftButton);
    }
  }
  void release(QWidget* target, int x) { mouse(QEvent::MouseButtonRelease, target, {x, 400}, Qt::NoButton); }
  void tap(QWidget* target, QPoint at) {
    mouse(QEvent::MouseButtonPress, target, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, target, at, Qt::NoButton);
  }

  const Alert* alert() { return AlertCenter::of(&window)->current(); }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // window goes before the registry and the app that its screens were built from.
  TestApp app;
  ScreenRegistry registry;
  QWidget window;
  StackNavigator* nav = nullptr;
};

TEST_F(ContainerTest, LoadsTheContactListUnderAClosedMenu) {
  ASSERT_NE(container(), nullptr);
  ASSERT_NE(content(), nullptr);
  EXPECT_EQ(content()->objectName(), QStringLiteral("HomeViewController"));
  EXPECT_EQ(content()->property("tag").toInt(), Main_ViewController::kContentTag);
  EXPECT_EQ(container()->findChild<SideMenuViewController*>(), nullptr) << "the menu is made when first wanted";
  ASSERT_NE(menu(), nullptr);
  // Bottom to top: content, shade, menu.
  const QObjectList order = container()->children();
  EXPECT_LT(order.indexOf(content()), order.indexOf(container()->shadeView()));
  EXPECT_LT(order.indexOf(container()->shadeView()), order.indexOf(menu()));
  // A closed menu rests 150 points further left than its width needs: -(260 + 150) = -410.
  EXPECT_EQ(container()->menuOffset(), -410);
  EXPECT_EQ(container()->shadeAlpha(), 0);
  EXPECT_FALSE(container()->isExpanded());
  EXPECT_TRUE(menu()->isHidden()) << "a closed menu takes no focus";
  EXPECT_EQ(menu()->width(), 260);
}

// If the state flipped when the motion starts, the second toggle below would close the menu
// instead of opening it.
TEST_F(ContainerTest, TheMenuButtonOpensItAndTheStateChangesWhenTheMotionEnds) {
  content()->findChild<QPushButton*>(QStringLiteral("sideMenuBtn"))->click();
  scheduler().advance(0.25);
  EXPECT_FALSE(container()->isExpanded()) << "still moving";
  EXPECT_GT(container()->menuOffset(), -410);
  EXPECT_LT(container()->menuOffset(), 0);
  // A toggle during the motion acts on the old state: it opens again.
  container()->revealSideMenu();
  settle();
  EXPECT_TRUE(container()->isExpanded());
  EXPECT_EQ(container()->menuOffset(), 0);
  EXPECT_DOUBLE_EQ(container()->shadeAlpha(), 0.6);
  EXPECT_EQ(menu()->x(), 0);
  EXPECT_FALSE(container()->isAnimating());
}

// dx is in points, negative to the left. Divided by seconds it gives the pointer's speed, and
// distance and speed together tell the cases apart; open is the state expected after the release.
struct DragCase {
  const char* name;
  bool startOpen;
  int dx;
  double seconds;
  bool open;
};

class ContainerDragTest : public ContainerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ContainerDragTest, ReleaseDecides) {
  const DragCase& c = GetParam();
  if (c.startOpen) open();
  // On the content while closed, on the shade while open.
  QWidget* target = c.startOpen ? container()->shadeView() : content();
  // x 330 lies on the shade, to the right of the menu's 260 points; x 20 is near the left edge of
  // the content.
  dragBy(target, c.startOpen ? 330 : 20, c.dx, c.seconds);
  // The release is sent at x 0 wherever the drag ended, so the expected result has to come from
  // the movement and not from the place of release.
  release(target, 0);
  settle();
  EXPECT_EQ(container()->isExpanded(), c.open);
  EXPECT_EQ(container()->menuOffset(), c.open ? 0 : -410);
  EXPECT_FALSE(container()->draggingIsEnabled());
}

// In the slow drags the distance decides. From closed, 100 points bring the menu to -260 + 100 =
// -160 and it closes again, while 200 bring it to -60 and it opens. From open, 100 points back
// stay open and 200 close. The flings run at 1500 and 1200 points a second and are expected to end
// in the direction of the movement.
INSTANTIATE_TEST_SUITE_P(Cases, ContainerDragTest,
                         ::testing::Values(DragCase{"closed 100 slow closes", false, 100, 1.0, false},
                                           DragCase{"closed 200 slow opens", false, 200, 1.0, true},
                                           DragCase{"closed fast fling opens", false, 150, 0.1, true},
                                           DragCase{"open 100 back slow stays open", true, -100, 1.0, true},
                                           DragCase{"open 200 back slow closes", true, -200, 1.5, false},
                                           DragCase{"open fast fling left closes", true, -120, 0.1, false},
                                           DragCase{"open swipe right stays open", true, 120, 0.5, true}),
                         ByName{});

TEST_F(ContainerTest, ASlowDragFollowsThePointerWithTheShade) {
  dragBy(content(), 20, 100, 1.0);
  EXPECT_TRUE(container()->draggingIsEnabled());
  // The drag starts with the menu just outside the edge, at minus its width, and not at the
  // resting -410: -260 + 100 = -160.
  EXPECT_DOUBLE_EQ(container()->menuOffset(), -160);
  EXPECT_NEAR(container()->shadeAlpha(), 0.222, 1e-3);
  EXPECT_FALSE(menu()->isHidden());
  release(content(), 120);
  settle();
  EXPECT_FALSE(container()->isExpanded());
  EXPECT_TRUE(menu()->isHidden());
}

TEST_F(ContainerTest, AFlingDoesNotFollowThePointer) {
  open();
  // 150 points in three steps over 0.1 s is 50 points at a time, about 1500 points a second. Had
  // the menu followed the pointer it would stand at exactly -150, which the check below rules out.
  dragBy(container()->shadeView(), 330, -150, 0.1, 3);
  EXPECT_FALSE(container()->draggingIsEnabled());
  EXPECT_GT(container()->menuOffset(), -150) << "the animation moves it, not the pointer";
  release(container()->shadeView(), 180);
  settle();
  EXPECT_FALSE(container()->isExpanded());
}

TEST_F(ContainerTest, APanOverAButtonDoesNotClickIt) {
  auto* button = content()->findChild<QPushButton*>(QStringLiteral("sideMenuBtn"));
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  // The events are addressed to the button itself, so the container has to notice the pan although
  // another widget receives the mouse.
  dragBy(button, 20, 200, 1.0);
  release(button, 220);
  settle();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(container()->isExpanded());
}

TEST_F(ContainerTest, ATapOutsideClosesATapInsideChoosesARow) {
  open();
  // Inside: the row is chosen; the tap recogniser does nothing.
  SideMenuCell* privacy = menu()->cellAt(7);
  ASSERT_NE(privacy, nullptr);
  // The row's centre is converted because tap() expects container coordinates.
  const QPoint rowCentre = privacy->mapTo(container(), privacy->rect().center());
  tap(privacy, rowCentre);
  EXPECT_TRUE(container()->isExpanded()) << "closing waits for the choice's own presentation";
  settle();
  EXPECT_FALSE(container()->isExpanded());
  EXPECT_EQ(menu()->selectedRow(), 7);
  ASSERT_EQ(app.platform.desktop.opened.size(), 1);

  // Outside, on the shade over the content.
  open();
  tap(container()->shadeView(), {330, 300});
  settle();
  EXPECT_FALSE(container()->isExpanded());
  // Closed: a tap on the content is the content's.
  auto* button = content()->findChild<QPushButton*>(QStringLiteral("sideMenuBtn"));
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  EXPECT_TRUE(container()->isExpanded());
}

TEST_F(ContainerTest, TheKeyboardOpensAndEscapeCloses) {
  // Keyboard focus belongs to the active window, and focusWidget() below depends on it.
  QApplication::setActiveWindow(&window);
  QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
  settle();
  ASSERT_TRUE(container()->isExpanded());
  // The cast gives null unless the focus sits on a menu row. Row 0 is expected because the menu
  // chooses it after loading.
  auto* focused = qobject_cast<SideMenuCell*>(QApplication::focusWidget());
  ASSERT_NE(focused, nullptr) << "the chosen row takes the focus";
  EXPECT_EQ(focused->index(), 0);
  // Down then Return chooses "Social Media Detox".
  QTest::keyClick(focused, Qt::Key_Down);
  // Down has moved the focus, so the target is asked for again; the earlier pointer still means
  // row 0.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  scheduler().runPending();
  EXPECT_EQ(nav->identifiers().last(), QStringLiteral("Detox_ViewController"));
  nav->pop(false);
  settle();
  EXPECT_FALSE(container()->isExpanded());

  QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
  settle();
  ASSERT_TRUE(container()->isExpanded());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(container()->isExpanded());
  EXPECT_TRUE(menu()->isHidden());
}

// The menu opened from its button (Space on it) takes the focus; Tab and
// Backtab go round the menu's own rows, never to the content behind the
// shade; closing gives the focus back to the button.
TEST_F(ContainerTest, TheOpenMenuKeepsTabAndGivesTheFocusBack) {
  QApplication::setActiveWindow(&window);
  auto* menuButton = content()->findChild<QPushButton*>(QStringLiteral("sideMenuBtn"));
  ASSERT_NE(menuButton, nullptr);
  // The focus has to be on the button before the menu opens, since this is the widget that must
  // get it back at the end.
  menuButton->setFocus();
  QTest::keyClick(menuButton, Qt::Key_Space);
  settle();
  ASSERT_TRUE(container()->isExpanded());
  ASSERT_TRUE(menu()->isAncestorOf(QApplication::focusWidget())) << "the menu has the keyboard";
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    // Twenty steps are more than the eleven rows, so in both directions the focus is driven past
    // an end of the list, the place where it could slip out of the menu.
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(QApplication::focusWidget(), key);
      ASSERT_TRUE(menu()->isAncestorOf(QApplication::focusWidget()))
          << "step " << i << " reached " << QApplication::focusWidget()->objectName().toStdString();
    }
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(container()->isExpanded());
  EXPECT_EQ(QApplication::focusWidget(), menuButton);
}

TEST_F(ContainerTest, DetoxFromAnotherContentShowsTheListWithDetoxOverIt) {
  // Starting from the lock settings makes the Detox choice do two things: bring the list back as
  // content and put the Detox screen over the container.
  container()->selectedCell(2);
  EXPECT_EQ(content()->objectName(), QStringLiteral("Setting_ViewController"));
  // A QPointer turns null when its object is deleted, so it can still be asked about a widget that
  // is gone.
  QPointer<QWidget> previous = content();
  container()->selectedCell(1);
  EXPECT_EQ(content()->objectName(), QStringLiteral("HomeViewController"));
  EXPECT_EQ(content()->property("tag").toInt(), Main_ViewController::kContentTag);
  EXPECT_EQ(nav->identifiers(), (QStringList{"Main_ViewController", "Detox_ViewController"}));
  // A deferred delete waits for an event loop, so it is delivered here by naming its event type.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(previous.isNull()) << "the replaced content goes";
  int tagged = 0;
  // A child without a tag reads as 0 and each match adds 1, so a total of 1 means that no earlier
  // content is left in the container.
  for (QObject* child : container()->children()) tagged += child->property("tag").toInt() == 99;
  EXPECT_EQ(tagged, 1);
}

TEST_F(ContainerTest, AContentScreenOpensTheLockSettingsAsThePasscodeRowDoes) {
  QPointer<QWidget> list = content();
  ASSERT_EQ(list->objectName(), QStringLiteral("HomeViewController"));
  // The content finds the container by the slot it offers, the same way the stub's menu button
  // does, so a content screen need not know the container's class.
  QObject* offering = enclosingOffering(list, "showLockSettings()");
  ASSERT_EQ(offering, container()) << "reached from the content";
  QMetaObject::invokeMethod(offering, "showLockSettings");
  settle();
  EXPECT_EQ(content()->objectName(), QStringLiteral("Setting_ViewController"));
  EXPECT_EQ(menu()->selectedRow(), 2) << "the menu shows where the user is";
  EXPECT_FALSE(container()->isExpanded());
  // Only the container is on the stack: the settings replace the content and are not pushed over
  // it.
  EXPECT_EQ(nav->identifiers(), QStringList{"Main_ViewController"});
}

// What each row does on a desktop with a browser and a mail program.
struct ChoiceCase {
  const char* name;
  int row;
  const char* content;    // the content afterwards
  const char* presented;  // the screen shown over the container, or ""
  const char* opened;     // the address handed to the desktop (a prefix), or ""
};

class ContainerChoiceTest : public ContainerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ContainerChoiceTest, CarriesOutTheRowAndCloses) {
  const ChoiceCase& c = GetParam();
  open();
  // Calling the delegate method directly also allows row 11, which no cell of the menu could send.
  container()->selectedCell(c.row);
  settle();
  EXPECT_FALSE(container()->isExpanded()) << "every choice closes the menu";
  EXPECT_EQ(content()->objectName(), QString::fromLatin1(c.content));
  // With the container alone on the stack the name is a null QString, which compares equal to an
  // empty one.
  EXPECT_EQ(nav->identifiers().size() > 1 ? nav->identifiers().last() : QString(), QString::fromLatin1(c.presented));
  const QList<QUrl>& opened = app.platform.desktop.opened;
  if (*c.opened) {
    ASSERT_EQ(opened.size(), 1);
    // Full encoding writes spaces as %20, the form used by the prefixes in the table.
    EXPECT_TRUE(opened.front().toString(QUrl::FullyEncoded).startsWith(QString::fromLatin1(c.opened)))
        << opened.front().toString(QUrl::FullyEncoded).toStdString();
  } else {
    EXPECT_TRUE(opened.isEmpty());
  }
  EXPECT_EQ(alert(), nullptr);
}

// Row 9, the share row, is tested on its own because it raises an alert, and the test above
// expects none. Row 11 lies one past the last row: it shows and opens nothing, but the menu still
// closes. The mail address is given only up to the first words of the body, since later parts
// depend on the build and the system.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContainerChoiceTest,
    ::testing::Values(
        ChoiceCase{"Home", 0, "HomeViewController", "", ""},
        ChoiceCase{"Social Media Detox", 1, "HomeViewController", "Detox_ViewController", ""},
        ChoiceCase{"Passcode", 2, "Setting_ViewController", "", ""},
        ChoiceCase{"Live Support", 3, "HomeViewController", "SupportChat_ViewController", ""},
        ChoiceCase{"Support", 4, "HomeViewController", "", "mailto:help@quillmark.app?body=Write%20your%20message"},
        // Without store pages of the deployment: the project's page.
        ChoiceCase{"Rate Us", 5, "HomeViewController", "", "https://quillmark.app/"},
        ChoiceCase{"More Apps", 6, "HomeViewController", "", "https://quillmark.app/"},
        ChoiceCase{"Privacy Policy", 7, "HomeViewController", "",
                   "http://127.0.0.1:8787/AppPolicy/Vantory%20Varirid%20Online.html"},
        ChoiceCase{"Terms of Usage", 8, "HomeViewController", "",
                   "http://127.0.0.1:8787/AppPolicy/Vantory_Varirid_Online_TermsofuseandAgreement-V2.pdf"},
        ChoiceCase{"Like us", 10, "HomeViewController", "Web_ViewController", ""},
        ChoiceCase{"outside the table", 11, "HomeViewController", "", ""}),
    ByName{});

TEST_F(ContainerTest, LiveSupportSwitchesTheKeyboardManagerOff) {
  // Both switches start on, or the checks below would pass without the choice having done
  // anything.
  app.platform.keyboard.enabled = app.platform.keyboard.toolbarEnabled = true;
  container()->selectedCell(3);
  EXPECT_FALSE(app.platform.keyboard.enabled);
  EXPECT_FALSE(app.platform.keyboard.toolbarEnabled);
}

TEST_F(ContainerTest, LikeUsShowsTheStorePageInTheAppsOwnBrowser) {
  container()->selectedCell(10);
  QWidget* web = nav->top();
  ASSERT_NE(web, nullptr);
  // The address is read as a property by name, so the test needs nothing of the screen's own
  // class.
  EXPECT_EQ(web->property("pageAddress").toUrl(), QUrl(QStringLiteral("https://quillmark.app/")));
}

TEST_F(ContainerTest, SupportMailCarriesTheBuildTheIdentityAndTheSystem) {
  container()->selectedCell(4);
  ASSERT_EQ(app.platform.desktop.opened.size(), 1);
  const QUrl mail = app.platform.desktop.opened.front();
  // The body is decoded before it is compared. Only the fixed wording and the identity are
  // checked, because the version texts between them vary.
  const QString body = QUrlQuery(mail).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
  EXPECT_TRUE(body.startsWith(QStringLiteral("Write your message/issue here.\n \n \n \n \n \nApp Version: ")));
  EXPECT_TRUE(body.contains(QStringLiteral(" ;   \n UUID : ") + QString::fromLatin1(kIdentity) +
                            QStringLiteral(" \n OS Version: ")));
  EXPECT_TRUE(body.endsWith(QLatin1Char(' ')));
}

TEST_F(ContainerTest, WithoutAMailProgramSupportSaysSoAndTheMenuCloses) {
  // The handlers are the schemes for which the fake desktop has a program; removing one before the
  // choice makes mail unavailable.
  app.platform.desktop.handlers.removeAll(QStringLiteral("mailto"));
  open();
  container()->selectedCell(4);
  settle();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, QStringLiteral("Please Setup Mail configuration in your device to send Mail."));
  EXPECT_EQ(alert()->message, app.ctx.config.supportMail) << "the address, to write from anywhere";
  EXPECT_TRUE(app.platform.desktop.opened.isEmpty());
  EXPECT_FALSE(container()->isExpanded());
  ASSERT_TRUE(AlertCenter::of(&window)->tap(QStringLiteral("Copy Address")));
  EXPECT_EQ(app.platform.desktop.clipboard, app.ctx.config.supportMail);
}

// Without a browser, the pages that open outside say so and give their
// address to copy (they did nothing visible).
TEST_F(ContainerTest, WithoutABrowserThePageIsOfferedToCopy) {
  // Both schemes have to go, because the store pages are https and the policy pages http.
  app.platform.desktop.handlers.removeAll(QStringLiteral("https"));
  app.platform.desktop.handlers.removeAll(QStringLiteral("http"));
  open();
  // The menu is opened once before the loop, so from the second row on the choice arrives with the
  // menu already closed and must still raise its alert.
  for (int row : {5, 6, 7, 8}) {
    SCOPED_TRACE(row);
    container()->selectedCell(row);
    settle();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, QStringLiteral("No browser could open the page."));
    // The address is copied out first, because after the tap alert() may return another alert or
    // null. The loop at the end answers whatever is still showing, so that the next row starts
    // with none.
    const QString address = alert()->message;
    EXPECT_TRUE(address.startsWith(QLatin1String("http"))) << address.toStdString();
    ASSERT_TRUE(AlertCenter::of(&window)->tap(QStringLiteral("Copy Link")));
    EXPECT_EQ(app.platform.desktop.clipboard, address);
    while (alert()) AlertCenter::of(&window)->tap(alert()->actions.front().title);
  }
  EXPECT_TRUE(app.platform.desktop.opened.isEmpty());
}

TEST_F(ContainerTest, AnAddressThatDoesNotParseOpensNothing) {
  // The configuration changes after the screens are built, so the addresses have to be read when a
  // row is chosen. A host with a space is not valid to QUrl, and a javascript address parses but
  // is no web page.
  app.ctx.config.policySite = QStringLiteral("http://exa mple.com");
  app.ctx.config.makerStorePage = QStringLiteral("javascript:alert(1)");
  app.ctx.config.appStorePage = QStringLiteral("");
  open();
  // The rows are chosen without settling in between, so the later choices come before the clock
  // has moved the closing motion on.
  for (int row : {5, 6, 7, 8, 10}) container()->selectedCell(row);
  settle();
  EXPECT_TRUE(app.platform.desktop.opened.isEmpty());
  EXPECT_EQ(nav->identifiers(), QStringList{"Main_ViewController"});
  EXPECT_FALSE(container()->isExpanded());
}

TEST_F(ContainerTest, ShareOffersCopyBrowserAndMail) {
  container()->selectedCell(9);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->message, QStringLiteral("https://quillmark.app/"));
  QStringList titles;
  for (const AlertAction& a : alert()->actions) titles << a.title;
  EXPECT_EQ(titles, (QStringList{"Copy Link", "Open in Browser", "Send by Email", "Cancel"}));
  ASSERT_TRUE(AlertCenter::of(&window)->tap(QStringLiteral("Copy Link")));
  EXPECT_EQ(app.platform.desktop.clipboard, QStringLiteral("https://quillmark.app/"));
  // Copying leads to another alert, which is answered here before the share row is chosen again.
  ASSERT_NE(alert(), nullptr);
  AlertCenter::of(&window)->tap(alert()->actions.front().title);

  container()->selectedCell(9);
  ASSERT_TRUE(AlertCenter::of(&window)->tap(QStringLiteral("Send by Email")));
  ASSERT_EQ(app.platform.desktop.opened.size(), 1);
  EXPECT_EQ(QUrlQuery(app.platform.desktop.opened.front()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
            QStringLiteral("https://quillmark.app/"));
}

TEST_F(ContainerTest, AResizeKeepsTheClosedMenuOutOfSight) {
  window.resize(844, 390);
  nav->resize(844, 390);
  EXPECT_EQ(container()->menuOffset(), -410);
  // right() is x + width - 1, here -410 + 260 - 1 = -151, so the menu stays clear of the edge in
  // the wider window too.
  EXPECT_LE(menu()->geometry().right(), -150);
  EXPECT_EQ(menu()->height(), container()->height());
}

// --- The menu itself ---

class SideMenuTest : public ::testing::Test, public SideMenuViewControllerDelegate {
 protected:
  void selectedCell(int row) override { chosen.push_back(row); }
  SideMenuViewController* load() {
    menu = std::make_unique<SideMenuViewController>(app.ctx);
    // The delegate is set before the load, so a choice reported while loading would show up in the
    // chosen list. That makes the check for an empty list after load() meaningful.
    menu->delegate = this;
    menu->loadIfNeeded();
    app.platform.scheduler.runPending();
    return menu.get();
  }
  TestApp app;
  // Declared after app so that the menu, built on the app's context, is destroyed first.
  std::unique_ptr<SideMenuViewController> menu;
  std::vector<int> chosen;
};

TEST_F(SideMenuTest, ElevenRowsInOrderEachFortyFourHigh) {
  load();
  // The position in this list is the row number used throughout the container tests: 2 is
  // Passcode, 9 is Share with Friend and 10 the last row.
  const QStringList expected{
      "Home",      "Social Media Detox", "Passcode",       "Live Support",      "Support",         "Rate Us",
      "More Apps", "Privacy Policy",     "Terms of Usage", "Share with Friend", "Like us on Apple"};
  ASSERT_EQ(menu->numberOfRows(), 11);
  for (int r = 0; r < 11; ++r) {
    SideMenuCell* cell = menu->cellAt(r);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), expected[r]);
    EXPECT_EQ(cell->accessibleName(), expected[r]);
    EXPECT_EQ(cell->height(), 44);
    EXPECT_FALSE(cell->findChild<QLabel*>(QStringLiteral("iconImageView"))->pixmap().isNull()) << r;
  }
  EXPECT_EQ(menu->selectedRow(), 0) << "the first row is chosen after the load";
  EXPECT_TRUE(chosen.empty()) << "without telling the delegate";
}

TEST_F(SideMenuTest, RateUsAndLiveSupportLeaveNoRowChosen) {
  load();
  QTest::mouseClick(menu->cellAt(5), Qt::LeftButton);
  // The delegate hears of the choice although the row does not stay selected; -1 stands for no
  // selection.
  EXPECT_EQ(chosen, std::vector<int>{5});
  EXPECT_EQ(menu->selectedRow(), -1);
  // Row 7 keeps its selection, so the final -1 shows that choosing row 3 clears an existing one.
  // Row 3 is chosen with Space, so the keyboard path reports to the delegate as well.
  QTest::mouseClick(menu->cellAt(7), Qt::LeftButton);
  EXPECT_EQ(menu->selectedRow(), 7);
  QTest::keyClick(menu->cellAt(3), Qt::Key_Space);
  EXPECT_EQ(chosen, (std::vector<int>{5, 7, 3}));
  EXPECT_EQ(menu->selectedRow(), -1);
}

// How the identity reaches the process after the menu has loaded: made
// some seconds after the first start, or read back from the settings (the
// cloud copy, a return to the front).
struct IdentityArrival {
  const char* name;
  std::function<void(AppContext&, const QString&)> arrive;
};

class SideMenuIdentity : public SideMenuTest, public ::testing::WithParamInterface<IdentityArrival> {};

TEST_P(SideMenuIdentity, TheIdentityLineShowsTheIdentityAsSoonAsItExists) {
  // The menu loads while there is no identity yet, so the line holds its label alone and has to be
  // updated in place later.
  load();
  auto* uuid = menu->findChild<QLabel*>(QStringLiteral("UUID_Label"));
  EXPECT_EQ(uuid->text(), QStringLiteral("User ID : "));
  const QString identity = QString::fromLatin1(kIdentity);
  GetParam().arrive(app.ctx, identity);
  EXPECT_EQ(uuid->text(), QStringLiteral("User ID : ") + identity) << "without loading the menu again";
  EXPECT_EQ(uuid->accessibleName(), uuid->text()) << "a screen reader hears the identity too";
  EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("footerLabel"))->text(), QStringLiteral("Developed by Dunmarrow"));
  EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("headerLable"))->text(), QStringLiteral("Quillmark"));

  // A menu that is gone hears nothing more.
  menu.reset();
  // A second, different identity is a real change, which an observer left behind would be told of.
  // The count then confirms that the destroyed menu is no longer registered.
  GetParam().arrive(app.ctx, QStringLiteral("0A2504E0-4F89-11D3-9A0C-0305E82C3301"));
  EXPECT_EQ(app.ctx.notifications.observerCount(NotificationNames::DeviceIdentityChanged), 0);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, SideMenuIdentity,
                         ::testing::Values(IdentityArrival{"made",
                                                           [](AppContext& ctx, const QString& id) {
                                                             ctx.credentials.storeDeviceIdentity(id);
                                                           }},
                                           IdentityArrival{"read back",
                                                           [](AppContext& ctx, const QString& id) {
                                                             // reload() takes the identity from the settings, so
                                                             // the text has to be written first.
                                                             ctx.settings.setText(UserDefaultsKeys::GET_UUID, id);
                                                             ctx.credentials.reload();
                                                           }}),
                         ByName());

}  // namespace
}  // namespace qm
