/*
 * Drives the alerts, the keyboard helper, the screen stack, the main window and the progress
 * display as a user would, with real widgets. The tests read the outcome from logs that callbacks
 * fill, so they check the order of events as well as the final state. Taps go through the alert
 * centre's own tap() or through simulated mouse clicks. Window and screen tests share a test
 * application whose clock moves only on request.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "gui/MainWindow.h"
#include "ui/AlertCenter.h"
#include "ui/Screen.h"
#include "support/Fakes.h"
#include "ui/Alerts.h"

namespace qm {
namespace {

TEST(AlertCenter, ShowAlertHasOneOkButtonThatOnlyCloses) {
  QWidget window;
  window.resize(390, 844);
  showAlert(&window, QStringLiteral("Something failed"), QString());
  // Asking for the centre of the same window must give the one showAlert used; a new one would
  // have no current alert.
  AlertCenter* alerts = AlertCenter::of(&window);
  ASSERT_TRUE(alerts->current());
  EXPECT_EQ(alerts->current()->title, QStringLiteral("Something failed"));
  EXPECT_TRUE(alerts->current()->message.isEmpty());
  ASSERT_EQ(alerts->current()->actions.size(), 1);
  EXPECT_EQ(alerts->current()->actions[0].title, QStringLiteral("Ok"));
  EXPECT_EQ(alerts->current()->actions[0].style, AlertActionStyle::Default);
  EXPECT_TRUE(alerts->tap(QStringLiteral("Ok")));
  EXPECT_EQ(alerts->current(), nullptr);
}

TEST(AlertCenter, QueuesAlertsAndRunsTheTappedActionAfterClosing) {
  QWidget window;
  AlertCenter* alerts = AlertCenter::of(&window);
  QStringList log;
  alerts->present({"Delete?", "", {{"Cancel", AlertActionStyle::Cancel, [&] { log << "cancel"; }},
                                   {"Delete", AlertActionStyle::Destructive, [&] {
                                      // The count is taken inside the action. It reads 1, the
                                      // waiting second alert, which proves that the tapped alert
                                      // had left the queue before its action ran.
                                      log << QStringLiteral("delete, alerts on show: %1").arg(alerts->count());
                                    }}}});
  alerts->present({"Second", "", {}});
  EXPECT_EQ(alerts->current()->title, QStringLiteral("Delete?"));
  // A title that no button carries is refused, and the alert stays where it is.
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
  // Focus is given only to widgets of an active, visible window, so the test waits for the window
  // before it sets focus on the field.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  root.activateWindow();
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());

  QTest::mouseClick(field, Qt::LeftButton);
  EXPECT_TRUE(field->hasFocus());  // a tap into the field keeps the keyboard

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(field->hasFocus());
  // Exactly one click: the helper lets the press through to the button, and installing it twice
  // does not deliver it twice.
  EXPECT_EQ(clicks, 1);
}

// Writes every lifecycle call to a shared log with the screen's identifier in front, so calls of
// two screens can be compared in one sequence. The log is held by reference and must outlive the
// screens.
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
  EXPECT_EQ(log, (QStringList{"Root:load", "Root:willAppear", "Root:didAppear"}));
  log.clear();
  ASSERT_TRUE(nav.push("Detail", true));
  // The two screens interleave: the old one is told it will leave before the new one loads, and it
  // has disappeared before the new one reports that it appeared.
  EXPECT_EQ(log, (QStringList{"Root:willDisappear", "Detail:load", "Detail:willAppear", "Root:didDisappear",
                              "Detail:didAppear"}));
  // An identifier missing from the registry gives null and leaves the stack as it was.
  EXPECT_EQ(nav.push("Unknown", true), nullptr);
  EXPECT_EQ(nav.identifiers(), (QStringList{"Root", "Detail"}));
  log.clear();
  nav.pop(true);
  // Going back repeats the pattern without a load for the root, because that screen was kept alive
  // under the pushed one.
  EXPECT_EQ(log, (QStringList{"Detail:willDisappear", "Root:willAppear", "Detail:didDisappear", "Root:didAppear"}));
  nav.pop(true);  // the root stays
  EXPECT_EQ(nav.identifiers(), QStringList{"Root"});

  nav.push("Detail", false);
  // Starting over from [Root, Detail] drops Detail, so the push that follows lands directly on a
  // root.
  nav.showInitial();
  nav.push("Login_ViewController", true);
  EXPECT_EQ(nav.identifiers(), (QStringList{"Root", "Login_ViewController"}));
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
  window.simulateMinimize();
  // The window is already in the background, so a second minimize must not report it again. Hiding
  // and showing below count just like minimizing and restoring.
  window.simulateMinimize();
  window.simulateRestore();
  window.hide();
  window.show();
  EXPECT_EQ(log, (QStringList{"background", "foreground", "background", "foreground"}));
  EXPECT_EQ(window.size(), QSize(MainWindow::kWidth, MainWindow::kHeight));
}

TEST(ProgressHUD, DismissesAfterTheDelayOnTheSchedulersClock) {
  test::TestApp app;
  Screen screen(app.ctx);
  screen.showProgress();
  EXPECT_TRUE(screen.progress().isShown());
  screen.dismissProgress(0.1);
  // Half of the 0.1 second delay leaves the display on; the second half reaches the limit exactly,
  // and that is enough to close it.
  app.platform.scheduler.advance(0.05);
  EXPECT_TRUE(screen.progress().isShown());
  app.platform.scheduler.advance(0.05);
  EXPECT_FALSE(screen.progress().isShown());
}

}  // namespace
}  // namespace qm
