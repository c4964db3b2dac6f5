/*
 * Drives a single contact row from the outside: a model goes in through configure(), and the tests
 * read back its child widgets, signals, layer values and paint counts. The fixture wires the row
 * and its Animator to the scheduler of the test app, so timers and animations move only when a
 * test calls advance(). Painting still depends on the real Qt event loop, so tests that count
 * paints put the row in a window and call processEvents() as well.
 */
#include "contacts/UserList_TableViewCell.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "base/DeviceEnv.h"
#include "support/Fakes.h"
#include "support/PaintCounter.h"
#include "ui/Animations.h"
#include "ui/Images.h"
#include "ui/Theme.h"

namespace qm {
namespace {

// Builds a model that varies only in what the row's state depends on. An empty firstLog or
// notification stands for an absent field, which is a different input from 0, and with lastSeen
// false the time stays unset. The id 7 differs from the tag 2 the tests set, so a signal that
// carried the id instead of the row would be noticed.
userList_Model contact(std::optional<std::int64_t> firstLog, bool lastSeen, QString status = "Offline",
                       std::optional<std::int64_t> notification = 1) {
  userList_Model c;
  c.id = 7;
  c.name = QStringLiteral("Mara");
  c.phone = QStringLiteral("4915550100");
  c.status = status;
  c.is_notification = notification;
  c.is_first_log = firstLog;
  if (lastSeen) c.last_seen = parseServiceTimestamp("2026-03-10T18:05:00.000Z");
  return c;
}

class CellTest : public ::testing::Test {
 protected:
  CellTest() : env_({"en_US", "Europe/Berlin"}), animator(app.platform.scheduler, 0.001), cell(app.ctx, animator) {}
  // The row's widgets, by the names of its layout.
  template <class T = QLabel>
  T* part(const char* name) {
    // findChild matches type and object name together, so buttons and the progress bar need T
    // spelled out. The check is an EXPECT because ASSERT macros work only in functions that return
    // void.
    T* w = cell.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // The row on screen, in a window styled as the home screen.
  void showInWindow() {
    window.setStyleSheet(Theme::styleSheet(QStringLiteral("home")));
    // Reparenting hides a widget and moves it to the parent's origin, so the geometry is set
    // afterwards, and the later window.show() brings the row up with it.
    cell.setParent(&window);
    window.resize(390, 160);
    cell.setGeometry(16, 0, 358, 150);
    window.show();
    // Delivers the pending show and paint events now, so that a paint counter created afterwards
    // doesn't count the first drawing.
    QCoreApplication::processEvents();
  }

  // Members are built in this order and destroyed in reverse. The locale and time zone are
  // therefore in force before the app and the row exist, and the row goes before the animator and
  // scheduler it uses. It must also go before the window: a QWidget deletes its remaining
  // children, and this child is a member, not a heap object.
  ScopedDeviceEnv env_;
  test::TestApp app;
  Animator animator;
  QWidget window;  // outlives the row it may hold
  UserList_TableViewCell cell;
};

// A row is a list item that takes the focus and opens on Return as on a
// tap; its bell says whether the contact's notifications are on, and a
// click on it asks for the change without showing it made.
TEST_F(CellTest, TheRowOpensByKeyboardAndItsBellSaysOnOrOff) {
  showInWindow();
  cell.setTag(2);
  QAccessibleInterface* row = QAccessible::queryAccessibleInterface(&cell);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->role(), QAccessible::ListItem);
  EXPECT_TRUE(cell.focusPolicy() & Qt::TabFocus);
  QSignalSpy opened(&cell, &UserList_TableViewCell::tapped);
  // Each of the three keys has to give one signal, hence the count of 3 below.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(&cell, key);
  ASSERT_EQ(opened.size(), 3);
  EXPECT_EQ(opened.front().front().toInt(), 2);

  auto* bell = part<QPushButton>("Notification_Btn");
  QSignalSpy asked(&cell, &UserList_TableViewCell::notificationTapped);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    cell.configure(contact(0, true, "Offline", on ? 1 : 0));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bell);
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_EQ(bool(iface->state().checked), on);
    // A checkable button normally flips on a click. Here the click must only emit the request, so
    // the checked state still equals the configured one.
    QTest::mouseClick(bell, Qt::LeftButton);
    EXPECT_EQ(bell->isChecked(), on) << "the contact's state until the service has changed it";
  }
  EXPECT_EQ(asked.size(), 2);
}

TEST_F(CellTest, CaptionsAndFields) {
  cell.configure(contact(0, true));
  EXPECT_EQ(part("lbl_user_number_str")->text(), QStringLiteral("Phone"));
  EXPECT_EQ(part("lbl_online_status_str")->text(), QStringLiteral("Last Seen"));
  EXPECT_EQ(part("lbl_user_name")->text(), QStringLiteral("Mara"));
  EXPECT_EQ(part("lbl_user_number")->text(), QStringLiteral("4915550100"));
}

TEST_F(CellTest, ThreeVisualStates) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> firstLog;
    bool lastSeen;
    bool linked;
    UserList_TableViewCell::VisualState state;
    const char* hint;
    int progress;
    int height;
  };
  using S = UserList_TableViewCell::VisualState;
  // A first-log value of 1 or none wins over a last-seen time, as the second case shows. With 0,
  // the last-seen time decides between tracked and waiting. While processing, the link alone moves
  // the bar from 50 to 75. One row runs through the cases in turn, so each also checks that the
  // state before it was fully replaced.
  const Case cases[] = {
      {"absent behaves like 1", std::nullopt, false, false, S::processing, "Connect & Scan QR", 50, 30},
      {"preparing, not linked", 1, true, false, S::processing, "Connect & Scan QR", 50, 30},
      {"preparing, linked", 1, false, true, S::processing, "Communicate & Wait for process", 75, 30},
      {"waiting", 0, false, true, S::waiting, "Waiting to be Online", 75, 30},
      {"tracked", 0, true, false, S::tracked, nullptr, 75, 20},
  };
  for (const Case& c : cases) {
    // Set before configure(), because the checks follow at once and the hint and progress depend
    // on it.
    app.ctx.globals.phoneConnected = c.linked;
    cell.configure(contact(c.firstLog, c.lastSeen));
    EXPECT_EQ(cell.visualState(), c.state) << c.name;
    EXPECT_EQ(part<QProgressBar>("progressBAr")->value(), c.progress) << c.name;
    EXPECT_EQ(cell.processViewHeight(), c.height) << c.name;
    // The row is never shown in this test, so isVisible() would be false for every widget;
    // isHidden() reports the explicit hiding alone.
    const bool strip = c.state != S::tracked;
    EXPECT_EQ(!part("image_indicator")->isHidden(), strip) << c.name;
    EXPECT_EQ(!part<QProgressBar>("progressBAr")->isHidden(), strip) << c.name;
    EXPECT_EQ(!part<QPushButton>("Info_Btn")->isHidden(), strip) << c.name;
    EXPECT_EQ(cell.timersRunning(), strip) << c.name;
    if (c.hint) {
      EXPECT_EQ(cell.displayString(), QString::fromUtf8(c.hint)) << c.name;
    }
  }
}

TEST_F(CellTest, PresenceColoursAndLastSeenText) {
  cell.configure(contact(0, true, "Online"));
  EXPECT_EQ(part("lbl_online_status")->text(), QStringLiteral("Online"));
  EXPECT_EQ(textColor(part("lbl_online_status")), QColor(34, 175, 120));
  EXPECT_EQ(textColor(part("lbl_user_number")), QColor(34, 175, 120));

  // Anything but "Online" is offline, lower case too; the time is local.
  cell.configure(contact(0, true, "online"));
  // 18:05 UTC is 19:05 in Berlin, which is still on winter time on 10 March. The en_US format puts
  // a narrow no-break space, U+202F, before PM, so a plain space would not match.
  EXPECT_EQ(part("lbl_online_status")->text(), QString::fromUtf8("Mar 10, 2026, 7:05\u202fPM"));
  EXPECT_EQ(textColor(part("lbl_online_status")), QColor(255, 97, 97));
  EXPECT_EQ(textColor(part("lbl_user_number")), QColor(255, 97, 97));

  cell.configure(contact(1, false, "Offline"));
  EXPECT_EQ(part("lbl_online_status")->text(), QStringLiteral("--"));
}

TEST_F(CellTest, BellShowsTheNotificationState) {
  const std::pair<std::optional<std::int64_t>, const char*> cases[] = {
      {1, "homeBelliconON"}, {0, "homeBelliconOFF"}, {std::nullopt, "homeBelliconOFF"}};
  for (const auto& [value, image] : cases) {
    cell.configure(contact(0, true, "Offline", value));
    EXPECT_EQ(buttonImage(part<QPushButton>("Notification_Btn")), QString::fromLatin1(image));
    EXPECT_FALSE(part<QPushButton>("Notification_Btn")->icon().isNull()) << image << " is drawn";
  }
}

TEST_F(CellTest, ProcessingStripSpinsAndPulses) {
  cell.configure(contact(1, false));
  showInWindow();
  EXPECT_TRUE(part("lbl_is_first_log")->text().isEmpty()) << "the first pulse writes the hint";
  // The spin timer ticks every 0.8 s: the first tick starts the step and the second 0.8 s
  // completes its half turn.
  app.platform.scheduler.advance(0.8 + 0.8);  // the first spin step has run its course
  EXPECT_NEAR(layerTransform(part("image_indicator")).rotation, M_PI, 0.01);
  app.platform.scheduler.advance(0.4 + 0.1);  // 2.1 s: the pulse is fading out
  EXPECT_EQ(part("lbl_is_first_log")->text(), QStringLiteral("Connect & Scan QR"));
  EXPECT_LT(layerOpacity(part("lbl_is_first_log")), 1.0);
  // Now at 2.8 s, after the fade and before the next pulse, due at 4 s.
  app.platform.scheduler.advance(0.7);
  EXPECT_DOUBLE_EQ(layerOpacity(part("lbl_is_first_log")), 1.0);
}

TEST_F(CellTest, TheSpinAndThePulseRepaintTheStripOnly) {
  cell.configure(contact(1, false));
  showInWindow();
  test::PaintCounter paints;
  for (const char* name : {"cellBg_img", "Process_view", "image_indicator", "lbl_user_name"})
    paints.watch(cell.findChild<QWidget*>(QLatin1String(name)));
  // Three seconds: the indicator turns throughout, the hint pulses once.
  for (int frame = 0; frame < 3 * 60; ++frame) {
    app.platform.scheduler.advance(1.0 / 60);
    QCoreApplication::processEvents();
  }
  EXPECT_GT(paints.counts["Process_view"], 10);
  EXPECT_EQ(paints.counts["cellBg_img"], 0) << "the card's frame is not redrawn";
  EXPECT_EQ(paints.counts["lbl_user_name"], 0);
  EXPECT_LE(paints.counts["image_indicator"], 2) << "the turning picture is rendered once";
}

TEST_F(CellTest, AHiddenRowIsNotRepaintedAndItsAnimatorRests) {
  cell.configure(contact(1, false));
  showInWindow();
  cell.hide();
  // Hiding the row makes the window repaint the area beneath it. That paint is flushed here,
  // before the counter starts watching the window.
  QCoreApplication::processEvents();
  test::PaintCounter paints;
  paints.watch(&window);
  paints.watch(cell.findChild<QWidget*>(QStringLiteral("image_indicator")));
  const int before = app.platform.scheduler.fired();
  app.platform.scheduler.advance(8);
  QCoreApplication::processEvents();
  EXPECT_TRUE(paints.counts.empty());
  // The spin and pulse timers tick (10 + 4), and each of their animations
  // wakes the animator at its end only, not at every frame.
  EXPECT_LT(app.platform.scheduler.fired() - before, 60);
  // Shown again, the row goes on turning at the frame rate.
  cell.show();
  const double rotation = layerTransform(part("image_indicator")).rotation;
  app.platform.scheduler.advance(0.1);
  EXPECT_NE(layerTransform(part("image_indicator")).rotation, rotation);
}

TEST_F(CellTest, ButtonsAndTapsNameTheirRow) {
  cell.configure(contact(1, false));
  cell.setTag(2);
  QStringList taps;
  QObject::connect(&cell, &UserList_TableViewCell::notificationTapped,
                   [&](int row) { taps << QStringLiteral("bell %1").arg(row); });
  QObject::connect(&cell, &UserList_TableViewCell::deleteTapped,
                   [&](int row) { taps << QStringLiteral("delete %1").arg(row); });
  QObject::connect(&cell, &UserList_TableViewCell::infoTapped, [&] { taps << QStringLiteral("info"); });
  QObject::connect(&cell, &UserList_TableViewCell::tapped, [&](int row) { taps << QStringLiteral("row %1").arg(row); });
  for (const char* name : {"Notification_Btn", "Delete_Contact_Btn", "Info_Btn"}) part<QPushButton>(name)->click();
  // The row has no window or layout here, so it gets its size by hand; mouseClick aims at the
  // centre of the widget.
  cell.resize(358, 150);
  QTest::mouseClick(&cell, Qt::LeftButton);
  EXPECT_EQ(taps, (QStringList{"bell 2", "delete 2", "info", "row 2"}));
}

TEST_F(CellTest, ReuseStopsThePreviousContactsTimers) {
  cell.configure(contact(1, false));
  ASSERT_TRUE(cell.timersRunning());
  cell.configure(contact(0, true));
  EXPECT_FALSE(cell.timersRunning());
  // One last spin step, then the indicator rests.
  app.platform.scheduler.advance(5);
  const double rotation = layerTransform(part("image_indicator")).rotation;
  // Five more seconds would span six spin ticks, so an unchanged angle shows that the timer is
  // gone and not merely between ticks.
  app.platform.scheduler.advance(5);
  EXPECT_EQ(layerTransform(part("image_indicator")).rotation, rotation);
  EXPECT_EQ(animator.running(), 0u);
}

}  // namespace
}  // namespace qm
