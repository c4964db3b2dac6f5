/*
 * Drives the shared widgets as a user would and checks what shows, what has the focus and in which
 * order callbacks run: alerts, overlays, stack navigation, the main window, the focus ring, icons
 * and file names. Tests that need app services build a test::TestApp first and pass its ctx on; a
 * ScreenRegistry maps ids to factories, through which the window's navigator makes its screens.
 * Timed behaviour runs on the test app's scheduler, which a test advances by hand instead of
 * waiting. Deferred deletes and layout requests are likewise pushed through with
 * sendPostedEvents(). Focus checks need an active window, so those tests activate theirs before
 * looking.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "app/UserDefaultsKeys.h"
#include "gui/MainWindow.h"
#include "support/Fakes.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/FocusRing.h"
#include "ui/Images.h"
#include "ui/Overlay.h"
#include "ui/ProgressHUD.h"
#include "ui/ReturnPressesButtons.h"
#include "ui/SaveDialog.h"
#include "ui/Screen.h"
#include "ui/Theme.h"

namespace qm {
namespace {

TEST(AlertCenter, ShowAlertHasOneOkButtonThatOnlyCloses) {
  QWidget window;
  window.resize(390, 844);
  showAlert(&window, QStringLiteral("Something failed"), QString());
  AlertCenter* alerts = AlertCenter::of(&window);
  ASSERT_TRUE(alerts->current());
  EXPECT_EQ(alerts->current()->title, QStringLiteral("Something failed"));
  EXPECT_TRUE(alerts->current()->message.isEmpty());
  ASSERT_EQ(alerts->current()->actions.size(), 1);
  EXPECT_EQ(alerts->current()->actions[0].title, QStringLiteral("Ok"));
  EXPECT_EQ(alerts->current()->actions[0].style, AlertActionStyle::Default);
  // tap() finds the action by its title and says whether there was one. After the last alert is
  // answered current() is null.
  EXPECT_TRUE(alerts->tap(QStringLiteral("Ok")));
  EXPECT_EQ(alerts->current(), nullptr);
}

// Escape answers an alert as its cancelling choice would, and only then.
TEST(AlertCenter, EscapeTakesTheCancellingChoice) {
  struct Case {
    const char* what;
    QList<AlertActionStyle> styles;
    int cancelling;  // which action is marked as cancelling, or -1
    int taken;       // which action Escape takes, or -1
  };
  // A lone action is taken though nothing marks it as cancelling. With two, either the Cancel
  // style or the flag decides, and in both such rows that is index 1. Where neither is given
  // Escape must do nothing, so taken stays -1 and the alert stays up.
  const Case cases[] = {
      {"one Ok", {AlertActionStyle::Default}, -1, 0},
      {"a Cancel-styled action", {AlertActionStyle::Destructive, AlertActionStyle::Cancel}, -1, 1},
      {"a default-styled Cancel", {AlertActionStyle::Default, AlertActionStyle::Default}, 1, 1},
      {"two choices and neither cancels", {AlertActionStyle::Default, AlertActionStyle::Destructive}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.resize(390, 844);
    window.show();
    // Without an active window QApplication::focusWidget() is null, and the key below would have
    // nowhere to go.
    QApplication::setActiveWindow(&window);
    int taken = -1;
    Alert alert{QStringLiteral("Sure?"), QString(), {}};
    // i is captured by value, so an action reports its own index; taken is captured by reference
    // and keeps -1 if no action runs.
    for (int i = 0; i < c.styles.size(); ++i)
      alert.actions.append(
          {QStringLiteral("Choice %1").arg(i), c.styles[i], [&taken, i] { taken = i; }, i == c.cancelling});
    AlertCenter* alerts = AlertCenter::of(&window);
    alerts->present(alert);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Sent to whatever has the focus, as a real key would be, so this works only if the alert took
    // the focus when it was presented.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(alerts->current() == nullptr, c.taken >= 0) << "the alert closes when a choice was taken";
  }
}

TEST(AlertCenter, ALongMessageWrapsAndEveryLineAndButtonIsInsideTheCard) {
  QWidget window;
  window.setStyleSheet(Theme::styleSheet(QStringLiteral("base")));  // the alert's own type sizes
  window.resize(390, 844);
  window.show();
  const QString message = QStringLiteral(
      "Erlauben Sie Benachrichtigungen, damit Quillmark Ihnen sagen kann, wann Ihre Kontakte online kommen "
      "und wieder gehen, auch wenn das Fenster geschlossen ist.");
  AlertCenter::of(&window)->present({QStringLiteral("„Quillmark“ möchte Ihnen Mitteilungen senden"),
                                     message,
                                     {{QStringLiteral("Erlauben"), AlertActionStyle::Default, {}},
                                      {QStringLiteral("Nicht erlauben"), AlertActionStyle::Cancel, {}}}});
  // The layout is done on a posted LayoutRequest. Without this the heights below would be read
  // before the card was laid out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  auto* card = window.findChild<QWidget*>(QStringLiteral("alertCard"));
  ASSERT_NE(card, nullptr);
  for (const char* name : {"alertTitle", "alertMessage"}) {
    auto* text = card->findChild<QLabel*>(QLatin1String(name));
    ASSERT_NE(text, nullptr);
    // heightForWidth() is the height the wrapped text needs at the width the label really got; a
    // lower label would cut off lines.
    EXPECT_GE(text->height(), text->heightForWidth(text->width())) << name << ": every line";
  }
  // A message on one line would be about one font height, so more than three shows that it was
  // broken into several lines.
  EXPECT_GT(card->findChild<QLabel*>(QStringLiteral("alertMessage"))->height(), 3 * card->fontMetrics().height())
      << "the message wraps";
  for (QWidget* w : card->findChildren<QWidget*>())
    EXPECT_TRUE(card->rect().contains(w->geometry())) << w->objectName().toStdString();
}

TEST(AlertCenter, QueuesAlertsAndRunsTheTappedActionAfterClosing) {
  QWidget window;
  AlertCenter* alerts = AlertCenter::of(&window);
  QStringList log;
  // The Delete action logs the count at the moment it runs. Two alerts are presented, so 1 shows
  // that the tapped one had already been removed; run before closing, the action would log 2.
  alerts->present({"Delete?",
                   "",
                   {{"Cancel", AlertActionStyle::Cancel, [&] { log << "cancel"; }},
                    {"Delete", AlertActionStyle::Destructive,
                     [&] { log << QStringLiteral("delete, alerts on show: %1").arg(alerts->count()); }}}});
  // Has no actions of its own, yet it must still be possible to close it: the button named
  // alertDefault is found and clicked below.
  alerts->present({"Second", "", {}});
  EXPECT_EQ(alerts->current()->title, QStringLiteral("Delete?"));
  // An unknown title is refused and leaves the alert as it is, so the next tap still finds Delete.
  EXPECT_FALSE(alerts->tap("Nope"));
  EXPECT_TRUE(alerts->tap("Delete"));
  EXPECT_EQ(log, QStringList{"delete, alerts on show: 1"});
  EXPECT_EQ(alerts->current()->title, QStringLiteral("Second"));
  // Tapping the drawn button works the same as tap().
  auto* ok = alerts->findChild<QPushButton*>("alertDefault");
  ASSERT_TRUE(ok);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(alerts->current(), nullptr);
}

TEST(KeyboardHelpers, TapOutsideClosesTheKeyboardAndStillReachesTheControl) {
  QWidget root;
  auto* layout = new QVBoxLayout(&root);
  auto* field = new QLineEdit(&root);
  auto* button = new QPushButton("Save", &root);
  layout->addWidget(field);
  layout->addWidget(button);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  hideKeyboardWhenTappedAround(&root);
  hideKeyboardWhenTappedAround(&root);  // installed twice: same effect
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  root.activateWindow();
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());

  QTest::mouseClick(field, Qt::LeftButton);
  EXPECT_TRUE(field->hasFocus());  // a tap into the field keeps the keyboard

  // The press does two things: it takes the focus from the field and still clicks the button. A
  // filter that swallowed it would leave clicks at 0.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(field->hasFocus());
  EXPECT_EQ(clicks, 1);
}

TEST(KeyboardHelpers, OneRecogniserPerScreenThatGoesWithIt) {
  auto* screen = new QWidget;
  // Stands for a screen that appears three times and installs the helper each time.
  for (int appearance = 0; appearance < 3; ++appearance) hideKeyboardWhenTappedAround(screen);
  QObject* tap = keyboardDismissTap(screen);
  ASSERT_NE(tap, nullptr);
  // Counts by the recogniser's own object name; a second one made by a later call would carry the
  // same name and give 2 or more.
  EXPECT_EQ(screen->findChildren<QObject*>(tap->objectName()).size(), 1) << "installing again adds nothing";
  QPointer<QObject> installed(tap);
  delete screen;
  EXPECT_TRUE(installed.isNull()) << "the application-wide filter goes with the screen";
  // Events after the screen is gone reach no filter of it (ASan watches).
  QWidget other;
  QTest::mouseClick(&other, Qt::LeftButton);
}

// An image is one icon for the whole process: a fresh icon on every row
// reload put new copies of the same pictures into the pixmap cache (the app
// grew by 1.5 MB a minute under live statuses).
TEST(Images, AnImageIsOneIconAndItsPictureIsRenderedOnce) {
  const QIcon first = iconNamed(QStringLiteral("homeBelliconON"));
  ASSERT_FALSE(first.isNull());
  // cacheKey() tells icons apart by their shared data: copies of one QIcon have the same key,
  // while an icon loaded again from the same picture gets a new one. Equal keys therefore prove
  // that the icon was reused.
  EXPECT_EQ(iconNamed(QStringLiteral("homeBelliconON")).cacheKey(), first.cacheKey());
  EXPECT_NE(iconNamed(QStringLiteral("homeBelliconOFF")).cacheKey(), first.cacheKey());
  // The same holds for the pixmap rendered at a given size: asking twice for 24 by 24 must give
  // one picture and not two equal ones.
  EXPECT_EQ(imageNamed(QStringLiteral("homeBelliconON"), {24, 24}).cacheKey(),
            imageNamed(QStringLiteral("homeBelliconON"), {24, 24}).cacheKey());

  QPushButton button;
  setButtonImage(&button, QStringLiteral("homeBelliconON"));
  const qint64 key = button.icon().cacheKey();
  // Setting the name the button already has must leave its icon alone, as happens when a row is
  // reloaded without a change.
  setButtonImage(&button, QStringLiteral("homeBelliconON"));
  EXPECT_EQ(button.icon().cacheKey(), key);
  setButtonImage(&button, QStringLiteral("homeBelliconOFF"));
  EXPECT_EQ(buttonImage(&button), QStringLiteral("homeBelliconOFF"));
  EXPECT_NE(button.icon().cacheKey(), key);
}

TEST(Overlay, CoversItsParentFollowsItsSizeAndComesToTheFront) {
  QWidget screen;
  screen.resize(390, 844);
  screen.show();  // a hidden widget hears of its new size only when shown
  auto* overlay = new Overlay(&screen);
  EXPECT_EQ(overlay->geometry(), screen.rect());
  auto* later = new QWidget(&screen);  // a sibling made afterwards lies above it
  overlay->hide();
  // Resized while the overlay is hidden, so it has to follow its parent directly and not wait
  // until it is shown.
  screen.resize(320, 600);
  EXPECT_EQ(overlay->geometry(), screen.rect()) << "also while hidden";
  overlay->showInFront();
  EXPECT_FALSE(overlay->isHidden());
  // Qt keeps siblings in stacking order in the parent's child list and raise() moves a widget to
  // the end, so the last child is the one in front.
  EXPECT_EQ(screen.children().last(), overlay) << "in front of " << later->metaObject()->className();

  // A form places its widgets after making them: the overlay follows the
  // parent it ends up with.
  QWidget other;
  other.resize(200, 300);
  other.show();
  // Made without a parent and given one later, so watching the parent's size cannot be set up in
  // the constructor alone.
  auto* placed = new Overlay;
  placed->setParent(&other);
  other.resize(210, 310);
  EXPECT_EQ(placed->geometry(), other.rect());
  placed->setParent(&screen);
  // The old parent changes first, then the new one. The overlay must end at 330 by 610, the size
  // of the parent it has now.
  other.resize(220, 320);
  screen.resize(330, 610);
  EXPECT_EQ(placed->geometry(), screen.rect());
}

TEST(AlertCenter, ANoticeAlreadyOnShowOrWaitingIsNotRepeated) {
  QWidget window;
  AlertCenter* alerts = AlertCenter::of(&window);
  int confirmed = 0;
  // Has a handler, unlike the notices from showAlert(). Dropping a repeat of it would lose a
  // question whose answer does something.
  const Alert confirm{"Delete?", "", {{"Ok", AlertActionStyle::Default, [&] { ++confirmed; }}}};
  showAlert(&window, "No network", "");
  showAlert(&window, "No network", "");                 // on show: told once
  showAlert(&window, "No network", "try again later");  // another text
  alerts->present(confirm);
  alerts->present(confirm);                             // a question with an action is asked each time
  showAlert(&window, "No network", "try again later");  // waiting: told once
  QStringList shown;
  // Empties the queue by answering one alert after another. The pointer is fetched again for each
  // round, because the tap closes the alert it points to.
  while (const Alert* a = alerts->current()) {
    shown << a->title + "|" + a->message;
    alerts->tap(a->actions.front().title);
  }
  // Six calls leave four alerts: the second and the last are dropped as repeats, and the others
  // keep the order in which they came. Both questions are asked, so confirmed reaches 2.
  EXPECT_EQ(shown, (QStringList{"No network|", "No network|try again later", "Delete?|", "Delete?|"}));
  EXPECT_EQ(confirmed, 2);
  showAlert(&window, "No network", "");
  EXPECT_EQ(alerts->count(), 1u) << "once closed, the notice may come again";
}

// Writes its lifecycle calls to a log shared with the test, as "id:event". The id is already used
// in viewDidLoad(), so the navigator has to set it before it loads the screen. The log is held by
// reference and must outlive the screen; the tests declare it before the window for that reason.
class LifecycleScreen final : public Screen {
 public:
  LifecycleScreen(AppContext& ctx, QStringList& log) : Screen(ctx), log_(log) {}
  void viewDidLoad() override { log_ << identifier() + ":load"; }
  void viewWillAppear() override { log_ << identifier() + ":willAppear"; }
  void viewDidAppear() override { log_ << identifier() + ":didAppear"; }
  void viewWillDisappear() override { log_ << identifier() + ":willDisappear"; }
  void viewDidDisappear() override { log_ << identifier() + ":didDisappear"; }

 private:
  QStringList& log_;
};

TEST(StackNavigator, DrivesTheLifecycleAndRebuildsFromTheInitialScreen) {
  test::TestApp app;
  QStringList log;
  ScreenRegistry registry;
  registry.initial = "Root";
  for (const char* id : {"Root", "Detail", "Login_ViewController"})
    registry.add(id, [&log](AppContext& ctx) { return new LifecycleScreen(ctx, log); });
  MainWindow window(app.ctx, registry);
  StackNavigator& nav = window.navigator();

  nav.showInitial();
  // The first screen has nothing to cover, so there are no disappear calls before its own three.
  EXPECT_EQ(log, (QStringList{"Root:load", "Root:willAppear", "Root:didAppear"}));
  log.clear();
  ASSERT_TRUE(nav.push("Detail", true));
  // The two screens interleave: the old one is told first that it will go, the new one loads and
  // will appear, and the old one has gone before the new one has appeared.
  EXPECT_EQ(log, (QStringList{"Root:willDisappear", "Detail:load", "Detail:willAppear", "Root:didDisappear",
                              "Detail:didAppear"}));
  // An id without a factory gives null and leaves the stack as it was.
  EXPECT_EQ(nav.push("Unknown", true), nullptr);
  EXPECT_EQ(nav.identifiers(), (QStringList{"Root", "Detail"}));
  log.clear();
  nav.pop(true);
  // The way back has the same order with the roles swapped, but no load: Root stayed loaded under
  // Detail.
  EXPECT_EQ(log, (QStringList{"Detail:willDisappear", "Root:willAppear", "Detail:didDisappear", "Root:didAppear"}));
  nav.pop(true);  // the root stays
  EXPECT_EQ(nav.identifiers(), QStringList{"Root"});

  nav.push("Detail", false);
  // Starts again from the initial screen although Detail is still on the stack; the identifiers
  // below show that Detail was dropped.
  nav.showInitial();
  nav.push("Login_ViewController", true);
  EXPECT_EQ(nav.identifiers(), (QStringList{"Root", "Login_ViewController"}));
}

// A screen with two buttons, to see where the keyboard is.
class TwoButtonScreen final : public Screen {
 public:
  explicit TwoButtonScreen(AppContext& ctx) : Screen(ctx) {
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"first", "second"}) {
      auto* b = new QPushButton(QString::fromLatin1(name), this);
      b->setObjectName(QString::fromLatin1(name));
      layout->addWidget(b);
    }
  }
  QPushButton* button(const char* name) { return findChild<QPushButton*>(QString::fromLatin1(name)); }
};

// Back lands where the keyboard was on the screen that was covered, also
// when a progress overlay held it at the moment the next screen came.
TEST(StackNavigator, AnUncoveredScreenGetsItsKeyboardBack) {
  test::TestApp app;
  ScreenRegistry registry;
  registry.initial = "Root";
  for (const char* id : {"Root", "Detail"}) registry.add(id, [](AppContext& ctx) { return new TwoButtonScreen(ctx); });
  MainWindow window(app.ctx, registry);
  window.show();
  QApplication::setActiveWindow(&window);
  StackNavigator& nav = window.navigator();
  nav.showInitial();
  auto* root = dynamic_cast<TwoButtonScreen*>(nav.currentWidget());
  ASSERT_NE(root, nullptr);
  for (const bool waiting : {false, true}) {
    SCOPED_TRACE(waiting ? "an overlay held the keyboard" : "plain");
    root->button("second")->setFocus();
    // Moves the focus from the button to the progress overlay, so at the push the navigator finds
    // the overlay focused and has to remember the button beneath it instead.
    if (waiting) root->showProgress();
    auto* detail = dynamic_cast<TwoButtonScreen*>(nav.push("Detail", true));
    ASSERT_NE(detail, nullptr);
    // Dismissed while Root is covered. The focus is then set inside Detail, so that the check
    // after the pop cannot pass because it was on Root all along.
    if (waiting) root->progress().dismiss();
    detail->button("first")->setFocus();
    nav.pop(true);
    EXPECT_EQ(QApplication::focusWidget(), root->button("second"))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  }
}

// A popup of the screen being covered (the home screen's help popup, whose
// Live Support opens the chat) does not keep the keyboard from the screen
// that comes: the chat's field takes it.
TEST(Screen, AnOverlayOfAnotherScreenDoesNotHoldItsFirstField) {
  test::TestApp app;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* home = new TwoButtonScreen(app.ctx);
  auto* chat = new TwoButtonScreen(app.ctx);
  // Both screens lie visible in one window without a navigator, so the only thing that could keep
  // the focus from chat is the popup.
  layout->addWidget(home);
  layout->addWidget(chat);
  auto* popup = new Overlay(home);
  popup->setTakesKeyboard(true);
  auto* inPopup = new QPushButton(QStringLiteral("Live Support"), popup);
  window.show();
  QApplication::setActiveWindow(&window);
  popup->show();
  inPopup->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), inPopup);
  // The popup has the focus but belongs to home, so the request of chat is met at once.
  chat->focusFirstField(chat->button("second"));
  EXPECT_EQ(QApplication::focusWidget(), chat->button("second"));
  // One of the screen's own still holds it until it goes.
  auto* own = new Overlay(chat);
  own->setTakesKeyboard(true);
  auto* inOwn = new QPushButton(QStringLiteral("Ok"), own);
  own->show();
  inOwn->setFocus();
  // The request is kept and not dropped: once hide() below removes the overlay, the focus goes to
  // "first", the button asked for last, and not back to "second", which had it before.
  chat->focusFirstField(chat->button("first"));
  EXPECT_EQ(QApplication::focusWidget(), inOwn);
  own->hide();
  EXPECT_EQ(QApplication::focusWidget(), chat->button("first"));
}

// A screen that covers the app while it is in the stack, as the lock does.
class CoveringScreen final : public Screen {
 public:
  using Screen::Screen;
  // The navigator places a screen by this answer: one that covers goes on top, others are slipped
  // in beneath it.
  bool coversStack() const override { return true; }
};

TEST(StackNavigator, NothingGetsAroundACoveringScreen) {
  test::TestApp app;
  QStringList log;
  ScreenRegistry registry;
  registry.initial = "Root";
  for (const char* id : {"Root", "Detail", "Linking"})
    registry.add(id, [&log](AppContext& ctx) { return new LifecycleScreen(ctx, log); });
  for (const char* id : {"Lock", "Forgot"}) registry.add(id, [](AppContext& ctx) { return new CoveringScreen(ctx); });
  MainWindow window(app.ctx, registry);
  window.show();
  StackNavigator& nav = window.navigator();
  nav.showInitial();
  // The navigator deletes the screens it removes, so those expected to go are held by QPointer,
  // which turns null when they do.
  QPointer<QWidget> detail = nav.push("Detail", true);
  QWidget* lock = nav.push("Lock", true);
  ASSERT_TRUE(nav.isCovered());

  // A screen below asks for another one: it waits under the lock.
  log.clear();
  QPointer<QWidget> linking = nav.push("Linking", true);
  EXPECT_EQ(nav.identifiers(), (QStringList{"Root", "Detail", "Linking", "Lock"}));
  EXPECT_EQ(nav.top(), lock);
  EXPECT_EQ(nav.currentWidget(), lock);
  EXPECT_EQ(log, QStringList{"Linking:load"}) << "loaded, not shown";
  // Anonymous pops and pops to the root leave the lock in place.
  nav.pop(true);
  nav.popToRoot(true);
  EXPECT_EQ(nav.identifiers(), (QStringList{"Root", "Lock"}));
  // Popped screens are deleted later and not at once; this runs the deletion so that the pointers
  // can be checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(detail.isNull());
  EXPECT_TRUE(linking.isNull());
  // A screen that names itself leaves, wherever it is; one not in the stack
  // changes nothing.
  QWidget* forgot = nav.push("Forgot", true);
  EXPECT_EQ(nav.top(), forgot) << "a covering screen goes on top";
  QPointer<QWidget> waiting = nav.push("Detail", true);
  // Detail was pushed while Lock and Forgot were covering and waits below both. Naming it removes
  // it from the middle of the stack and leaves the two above in place.
  nav.pop(waiting, true);
  EXPECT_EQ(nav.identifiers(), (QStringList{"Root", "Lock", "Forgot"}));
  // The first Detail is deleted by now, so this passes null; nothing may change, least of all the
  // screen on top.
  nav.pop(detail, true);
  nav.pop(forgot, true);
  // Cleared after Forgot has gone, so the log shows only what the removal of Lock sets off. Root
  // appears again without a load, and just once, when the last covering screen leaves.
  log.clear();
  nav.pop(lock, true);
  EXPECT_FALSE(nav.isCovered());
  EXPECT_EQ(nav.identifiers(), QStringList{"Root"});
  EXPECT_EQ(log, (QStringList{"Root:willAppear", "Root:didAppear"}));
}

TEST(AlertCenter, AlertsOfTheScreensBelowALockWaitForItToGo) {
  test::TestApp app;
  ScreenRegistry registry;
  registry.initial = "Root";
  QStringList log;
  registry.add("Root", [&log](AppContext& ctx) { return new LifecycleScreen(ctx, log); });
  registry.add("Lock", [](AppContext& ctx) { return new CoveringScreen(ctx); });
  MainWindow window(app.ctx, registry);
  window.show();
  StackNavigator& nav = window.navigator();
  nav.showInitial();
  Screen* root = nav.top();
  QWidget* lock = nav.push("Lock", true);
  AlertCenter* alerts = AlertCenter::of(&window);

  // The widget passed in tells the alert centre which screen is asking. Root lies under the lock,
  // so its alert is held: held() counts it, and current() stays null.
  showAlert(root, "Please Connect", "");
  EXPECT_EQ(alerts->current(), nullptr) << "nothing over the lock from below it";
  EXPECT_EQ(alerts->held(), 1u);
  // The same call from the lock itself shows at once, ahead of the older alert that is being held.
  showAlert(lock, "Wrong Passcode", "");
  ASSERT_NE(alerts->current(), nullptr);
  EXPECT_EQ(alerts->current()->title, "Wrong Passcode");
  alerts->tap("Ok");

  // Nobody asks again for the held alert: the pop alone must bring it up.
  nav.pop(lock, true);
  ASSERT_NE(alerts->current(), nullptr) << "shown once the lock has gone";
  EXPECT_EQ(alerts->current()->title, "Please Connect");
  EXPECT_EQ(alerts->held(), 0u);
}

TEST(MainWindow, MinimizeAndRestoreAreBackgroundAndForeground) {
  test::TestApp app;
  ScreenRegistry registry;
  MainWindow window(app.ctx, registry);
  QStringList log;
  window.onEnterBackground = [&] { log << "background"; };
  window.onEnterForeground = [&] { log << "foreground"; };
  window.show();
  EXPECT_TRUE(log.isEmpty());  // the first show is the cold start, not a return
  // Minimized twice in a row, which must be reported once: a window already in the background does
  // not enter it again.
  window.simulateMinimize();
  window.simulateMinimize();
  window.simulateRestore();
  window.hide();
  window.show();
  // Five changes after the first show give four entries, as the repeated minimize adds none.
  // Hiding and showing count the same as minimizing and restoring.
  EXPECT_EQ(log, (QStringList{"background", "foreground", "background", "foreground"}));
  // Computed from the real screen and not written as a number, so that the test passes on a screen
  // of another size.
  EXPECT_EQ(window.size(), MainWindow::fittingSize({}, QGuiApplication::primaryScreen()->availableGeometry().size()));
}

TEST(MainWindow, OpensAtThePhonesSizeWithinTheScreen) {
  struct Case {
    const char* name;
    QSize wanted;
    QSize available;
    QSize expected;
  };
  // An empty wanted size gives 390 by 844. A height that does not fit is cut to the available
  // height less 48: 728 gives 680 and 680 gives 632, while 1040 leaves room for 844. A remembered
  // size is cut the same way, so 1000 becomes 680. Then the bounds win: 400 less 48 would be 352,
  // but the minimum height is used.
  const Case cases[] = {
      {"a tall screen", {}, {1920, 1040}, {390, 844}},
      {"a 1366 by 768 laptop", {}, {1366, 728}, {390, 680}},
      {"1280 by 720, or 2560 by 1440 at 200 %", {}, {1280, 680}, {390, 632}},
      {"the size it was left at", {500, 700}, {1920, 1040}, {500, 700}},
      {"a remembered size too tall for this screen", {500, 1000}, {1366, 728}, {500, 680}},
      {"never wider than the bounds", {2000, 3000}, {3840, 2160}, MainWindow::kMaximumSize},
      {"never smaller than the bounds", {100, 100}, {1920, 1040}, MainWindow::kMinimumSize},
      {"a screen smaller than the bounds", {}, {800, 400}, {390, MainWindow::kMinimumSize.height()}},
  };
  for (const Case& c : cases) EXPECT_EQ(MainWindow::fittingSize(c.wanted, c.available), c.expected) << c.name;
}

TEST(MainWindow, RemembersItsSizeInTheSettings) {
  test::TestApp app;
  ScreenRegistry registry;
  {
    MainWindow window(app.ctx, registry);
    EXPECT_GE(window.minimumWidth(), MainWindow::kMinimumSize.width()) << "resizable within bounds";
    // A maximum above the present height shows that the window is not fixed at the size it opens
    // with.
    EXPECT_GT(window.maximumHeight(), window.height());
    window.show();
    window.resize(420, 500);
    window.hide();
  }
  // The block above has ended, so the first window is gone and the size must have reached the
  // settings by now.
  EXPECT_EQ(app.ctx.settings.getInt(UserDefaultsKeys::WindowWidth), 420);
  EXPECT_EQ(app.ctx.settings.getInt(UserDefaultsKeys::WindowHeight), 500);
  MainWindow again(app.ctx, registry);
  // This window is not shown, so the remembered size has to be applied in its constructor.
  EXPECT_EQ(again.size(), QSize(420, 500));
}

// The control with the focus has a ring around it, in the palette's colour
// from the style sheet, text fields included.
TEST(FocusRing, FollowsTheFocusedControl) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QPushButton(QStringLiteral("First"), &window);
  auto* second = new QPushButton(QStringLiteral("Second"), &window);
  auto* field = new QLineEdit(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addWidget(field);
  window.setStyleSheet(Theme::styleSheet(QStringLiteral("base")));
  FocusRing* ring = FocusRing::install(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  first->setFocus();
  // The Tab moves the focus on to the second button and also tells the ring that the keyboard is
  // in use.
  QTest::keyClick(first, Qt::Key_Tab);
  ASSERT_EQ(ring->target(), second);
  EXPECT_TRUE(ring->isVisible());
  // The ring is larger than the control by kOutset on all four sides. The geometries can be
  // compared directly because the button is a direct child of the window.
  EXPECT_EQ(ring->geometry(), second->geometry().adjusted(-FocusRing::kOutset, -FocusRing::kOutset, FocusRing::kOutset,
                                                          FocusRing::kOutset));
  QImage picture(window.size(), QImage::Format_ARGB32);
  window.render(&picture);
  // One pixel in from the ring's left edge at half its height, which is on the line it draws.
  EXPECT_EQ(QColor(picture.pixel(ring->geometry().left() + 1, ring->geometry().center().y())),
            Theme::color(u"focusRing"))
      << "drawn in the palette's colour";
  QTest::keyClick(second, Qt::Key_Tab);
  EXPECT_EQ(ring->target(), field);
  // The target is hidden while it has the focus; a ring that followed focus changes alone could be
  // left around an empty place.
  field->hide();
  EXPECT_NE(ring->target(), field) << "the ring leaves a field that hides";

  // A click puts the focus where the pointer is and needs no ring; the
  // next key brings it back.
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_FALSE(ring->keyboardInUse());
  EXPECT_FALSE(ring->isVisible());
  first->setFocus();
  EXPECT_FALSE(ring->isVisible()) << "focus given by the program while the mouse is in use";
  // The field is hidden by now, so Tab goes from the first button to the second, and the ring
  // returns there.
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_TRUE(ring->keyboardInUse());
  EXPECT_TRUE(ring->isVisible());
  EXPECT_EQ(ring->target(), second);
}

// A screen that goes away takes its children with it: the ring, last
// parented beside the control that had the focus there, must not be one of
// them (after unlocking, the lock screen went and the home screen showed no
// focus at all).
TEST(FocusRing, OutlivesTheScreenItLastShowedOn) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* stay = new QPushButton(QStringLiteral("Stays"), &window);
  auto* screen = new QWidget(&window);
  auto* goes = new QPushButton(QStringLiteral("Goes"), screen);
  layout->addWidget(stay);
  layout->addWidget(screen);
  QPointer<FocusRing> ring = FocusRing::install(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  goes->setFocus();
  // Shift moves no focus, so the target stays on this button while the ring learns that the
  // keyboard is in use.
  QTest::keyClick(goes, Qt::Key_Shift);  // the keyboard is in use
  ASSERT_EQ(ring->target(), goes);
  struct Case {
    const char* how;
    bool hideFirst;
  };
  // The two ways differ in when the focus leaves. Hiding takes it away before the deletion,
  // whereas a plain delete destroys the control while the ring is still on it.
  for (const Case& c : {Case{"hidden, then deleted later", true}, Case{"deleted while it has the focus", false}}) {
    SCOPED_TRACE(c.how);
    if (c.hideFirst) {
      screen->hide();
      screen->deleteLater();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
      delete screen;
    }
    // The QPointer is null if the ring was a child of the deleted screen; the lines below would
    // then use a dead object, so the test stops here.
    ASSERT_TRUE(ring) << "the ring went with the screen";
    stay->setFocus();
    EXPECT_EQ(ring->target(), stay);
    EXPECT_TRUE(ring->isVisible());
    // Builds the screen again and brings the ring back to it, so that the next round starts from
    // the same state as the first.
    screen = new QWidget(&window);
    goes = new QPushButton(QStringLiteral("Goes"), screen);
    layout->addWidget(screen);
    screen->show();
    goes->setFocus();
    ASSERT_EQ(ring->target(), goes);
  }
}

// Return presses the focused button, once, and does not reach what holds
// it; a field's Return and another window's buttons are left alone.
TEST(ReturnPressesButtons, TheFocusedButtonAndNothingAroundIt) {
  // Qt passes a key that a widget ignores on to its parent, so keys counts those that got past the
  // button inside.
  struct Holder : QWidget {
    int keys = 0;
    void keyPressEvent(QKeyEvent*) override { ++keys; }
  };
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* holder = new Holder;
  auto* inner = new QVBoxLayout(holder);
  auto* button = new QPushButton(QStringLiteral("Bell"));
  auto* field = new QLineEdit;
  inner->addWidget(button);
  layout->addWidget(holder);
  layout->addWidget(field);
  ReturnPressesButtons::install(&window);
  QWidget other;
  auto* otherButton = new QPushButton(QStringLiteral("Other"), &other);
  window.show();
  other.show();
  QSignalSpy pressed(button, &QPushButton::clicked);
  QSignalSpy otherPressed(otherButton, &QPushButton::clicked);
  QSignalSpy entered(field, &QLineEdit::returnPressed);
  // The main Return key and the one on the keypad press once each, which makes 2. The checks that
  // follow expect this count to stay.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(button, key);
  EXPECT_EQ(pressed.size(), 2);
  EXPECT_EQ(holder->keys, 0) << "the key stops at the button";
  QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(pressed.size(), 2) << "a modified Return is not a press";
  button->setEnabled(false);
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(pressed.size(), 2);
  // The field must get its Return and report it itself, so the helper may not take the key from
  // widgets that are not buttons.
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(entered.size(), 1);
  QTest::keyClick(otherButton, Qt::Key_Return);
  // Qt presses a button on Return only if it is an auto-default one, and a button outside a
  // QDialog is not by default.
  EXPECT_EQ(otherPressed.size(), 0) << "another window keeps Qt's own rule";
}

// A form of the given height, to see whether the screen scrolls.
class FormScreen final : public Screen {
 public:
  FormScreen(AppContext& ctx, int formHeight) : Screen(ctx) {
    auto* layout = new QVBoxLayout(this);
    top = new QLineEdit(this);
    top->setAccessibleName(QStringLiteral("top"));
    auto* middle = new QWidget(this);
    // The minimum height is what makes the form tall: the layout cannot shrink this widget, so
    // 1200 does not fit a window of 600, while 100 does.
    middle->setMinimumHeight(formHeight);
    bottom = new QPushButton(QStringLiteral("Bottom"), this);
    layout->addWidget(top);
    layout->addWidget(middle);
    layout->addWidget(bottom);
  }
  QLineEdit* top;
  QPushButton* bottom;
};

TEST(Screen, ScrollsWhereItsFormIsTallerThanTheWindow) {
  test::TestApp app;
  for (const int formHeight : {100, 1200}) {
    SCOPED_TRACE(formHeight);
    FormScreen screen(app.ctx, formHeight);
    screen.resize(390, 600);
    screen.loadIfNeeded();
    screen.show();
    // Lets the pending layout run, so that the scroll bar has its final range when it is read.
    QApplication::processEvents();
    auto* area = screen.findChild<QScrollArea*>(QStringLiteral("screenScroll"));
    ASSERT_NE(area, nullptr);
    // The button was made as a child of the screen itself; loading must have moved it into the
    // scroll area.
    EXPECT_TRUE(area->isAncestorOf(screen.bottom));
    QScrollBar* bar = area->verticalScrollBar();
    if (formHeight < 600) {
      EXPECT_EQ(bar->maximum(), 0) << "a form that fits does not scroll";
      continue;
    }
    EXPECT_GT(bar->maximum(), 0);
    screen.activateWindow();
    screen.top->setFocus();
    // The widget between the two takes no focus, so one Tab goes from the top field straight to
    // the button below the visible part.
    QTest::keyClick(screen.top, Qt::Key_Tab);
    EXPECT_TRUE(screen.bottom->hasFocus());
    // The button is last in the form, so bringing it into view means scrolling to the very end.
    EXPECT_EQ(bar->value(), bar->maximum()) << "the control the focus reaches is scrolled into view";
  }
}

TEST(MainWindow, AClickedNotificationBringsTheWindowToTheFront) {
  test::TestApp app;
  ScreenRegistry registry;
  MainWindow window(app.ctx, registry);
  QStringList log;
  window.onEnterForeground = [&] { log << "foreground"; };
  UserNotifications& centre = app.platform.userNotifications;
  // The test connects the two itself here: what is checked is bringToFront(), set off by a
  // response to a notification.
  centre.onActivate = [&window](const UserNotification&) { window.bringToFront(); };
  window.show();
  for (const char* how : {"minimized", "hidden"}) {
    if (QByteArray(how) == "minimized")
      window.showMinimized();
    else
      window.hide();
    ASSERT_TRUE(window.isMinimized() || !window.isVisible()) << how;
    log.clear();
    bool completed = false;
    // Plays the user's click on a notification. The second argument has to be called back as well,
    // whatever state the window was in.
    centre.respond(UserNotification{{{QStringLiteral("contact_id"), 7}}, QStringLiteral("online")},
                   [&] { completed = true; });
    EXPECT_TRUE(window.isVisible()) << how;
    EXPECT_FALSE(window.isMinimized()) << how;
    // Exactly one entry: coming back from either state counts as one return to the foreground and
    // not as two.
    EXPECT_EQ(log, QStringList{"foreground"}) << how;
    EXPECT_TRUE(completed) << how;
  }
}

// The progress overlay and the alerts block the keyboard as they block the
// pointer: typing, Enter, Tab and a shortcut of the window reach nothing
// below while one shows, and the focus comes back to the field after.
TEST(Overlay, WhatBlocksThePointerBlocksTheKeyboardAndGivesTheFocusBack) {
  for (const char* which : {"progress", "alert"}) {
    SCOPED_TRACE(which);
    test::TestApp app;
    QWidget window;
    window.resize(390, 844);
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* below = new QPushButton(QStringLiteral("Below"), &window);
    layout->addWidget(field);
    layout->addWidget(below);
    int returns = 0;
    int shortcuts = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&] { ++returns; });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    // Built in both rounds but shown only in the first. It and the alert centre are both overlays,
    // so one pointer serves the checks for either.
    ProgressHUD hud(&window, app.platform.scheduler);
    Overlay* overlay = &hud;
    if (QByteArray(which) == "progress") {
      hud.showInRoot();
    } else {
      showAlert(field, QStringLiteral("Please Wait"), QString());
      overlay = AlertCenter::of(&window);
    }
    // The focus may be on the overlay itself, as with the progress display, or on a control inside
    // it, such as the alert's button.
    auto inOverlay = [&] {
      QWidget* focus = QApplication::focusWidget();
      return focus && (focus == overlay || overlay->isAncestorOf(focus));
    };
    EXPECT_TRUE(inOverlay());
    // Keys go to the widget that has the focus, as from a real keyboard. Sent straight to the
    // field they would pass by the overlay and prove nothing.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    // Return presses a focused button of the overlay (below); the progress
    // overlay has none, and Return goes nowhere.
    if (overlay == &hud) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(inOverlay()) << "Tab stays among the overlay's own controls";
    // The shortcut belongs to the window and would fire from a focused widget in it, so holding
    // the focus is not enough to stop it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(shortcuts, 0);

    if (overlay == &hud) {
      hud.dismiss();
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the alert's Ok, by keyboard
      EXPECT_EQ(AlertCenter::of(&window)->current(), nullptr);
    }
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The same keys as above now reach the shortcut, so the zero before came from the overlay and
    // not from a shortcut that never works.
    QTest::keyClick(field, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(shortcuts, 1) << "the window's keys work again";
  }
}

// The wait was for a screen that now covers the one the focus came from:
// when the overlay goes, the keyboard goes to what is shown, never stays in
// the hidden overlay (Tab did nothing on a detail screen opened by Return).
TEST(Overlay, WhenWhatHadTheFocusWentTheShownScreenTakesIt) {
  test::TestApp app;
  QWidget window;
  window.resize(390, 844);
  auto* layout = new QVBoxLayout(&window);
  auto* list = new QWidget;
  auto* row = new QPushButton(QStringLiteral("Row"), list);
  auto* detail = new QWidget;
  auto* back = new QPushButton(QStringLiteral("Back"), detail);
  layout->addWidget(list);
  layout->addWidget(detail);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  row->setFocus();
  ProgressHUD hud(detail, app.platform.scheduler);
  hud.showInRoot();
  // The overlay has no control to focus, so it holds the keyboard itself.
  ASSERT_EQ(QApplication::focusWidget(), &hud);
  // The row that had the focus goes out of sight during the wait, so dismiss() cannot give it back
  // there and has to find a control on the shown screen.
  list->hide();
  hud.dismiss();
  EXPECT_EQ(QApplication::focusWidget(), back);
}

TEST(ProgressHUD, DismissesAfterTheDelayOnTheSchedulersClock) {
  test::TestApp app;
  Screen screen(app.ctx);
  screen.showProgress();
  EXPECT_TRUE(screen.progress().isShown());
  screen.dismissProgress(0.1);
  // Half of the 0.1 seconds has passed here and the overlay must still show; the next 0.05
  // completes the delay.
  app.platform.scheduler.advance(0.05);
  EXPECT_TRUE(screen.progress().isShown());
  app.platform.scheduler.advance(0.05);
  EXPECT_FALSE(screen.progress().isShown());
}

TEST(ProgressHUD, TheBusyBarMovesOnTheSchedulersClockOnlyWhileOnScreen) {
  test::TestApp app;
  auto& clock = app.platform.scheduler;
  Screen screen(app.ctx);
  screen.resize(390, 844);
  // The timers present before the bar starts. Later counts are compared with this number and not
  // with zero.
  const std::size_t idle = clock.pendingTimers();

  screen.showProgress();  // the window is not on screen yet
  // A reference to the bar that the screen keeps: the later dismiss and show must go on using this
  // same one.
  const BusyBar& bar = screen.progress().bar();
  EXPECT_FALSE(bar.isRunning());
  // A bar started in a window off screen would ask for frames nobody sees, so no timer may be
  // added yet.
  EXPECT_EQ(clock.pendingTimers(), idle);

  screen.show();
  ASSERT_TRUE(bar.isVisible());
  EXPECT_TRUE(bar.isRunning());
  EXPECT_DOUBLE_EQ(bar.position(), 0.0);
  // A pass runs from 0 to 1 and the next one back. After half a pass the bar is near 0.5, after a
  // whole one near 1.0, and after one and a half near 0.5 again. The tolerance of 0.05 allows for
  // movement in frames.
  clock.advance(BusyBar::kPassSeconds / 2);
  EXPECT_NEAR(bar.position(), 0.5, 0.05) << "half way along the first pass";
  clock.advance(BusyBar::kPassSeconds / 2);
  EXPECT_NEAR(bar.position(), 1.0, 0.05) << "at the right end";
  clock.advance(BusyBar::kPassSeconds / 2);
  EXPECT_NEAR(bar.position(), 0.5, 0.05) << "on its way back";

  screen.dismissProgress(0);
  // Even a delay of 0 goes through the scheduler, so the overlay is hidden only when pending work
  // is run.
  clock.runPending();
  EXPECT_FALSE(bar.isRunning());
  EXPECT_EQ(clock.pendingTimers(), idle) << "no frames are left for a hidden bar";
  screen.showProgress();
  EXPECT_TRUE(bar.isRunning());
  screen.hide();
  EXPECT_FALSE(bar.isRunning()) << "a window off screen stops the bar";
}

}  // namespace
TEST(SaveDialog, AFileNameFromOutsideTextStaysOneNameInTheFolder) {
  // Leading dots go and separators, reserved signs and control characters each become "_", so
  // "../../etc/passwd" loses its first two dots and ends as "_.._etc_passwd". Blank or empty text
  // gives "sessions". The limit is 120 UTF-16 units: 119 letters and an emoji of two units make
  // 121, and a cut at 120 would split the emoji, so it is left out whole and 119 remain. Letters
  // of other scripts stay.
  const std::pair<QString, QString> cases[] = {
      {"Anna 9 Mar 2026 - 15 Mar 2026", "Anna 9 Mar 2026 - 15 Mar 2026"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {"line\nbreak\ttab", "line_break_tab"},
      {"...hidden", "hidden"},
      {"  ", "sessions"},
      {"", "sessions"},
      {QString(130, u'x'), QString(120, u'x')},
      {QString(119, u'x') + QStringLiteral("😀"), QString(119, u'x')},  // never half a character
      {QStringLiteral("Zoë 😀 علي"), QStringLiteral("Zoë 😀 علي")},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(safeFileName(text), expected) << text.toStdString();
}

}  // namespace qm
