// The day's timeline under the pointer and the keyboard: the time under the
// pointer on days of 23, 24 and 25 hours, each bar's start, end and duration
// on hover and on focus (Left/Right, Home/End), and the list of bars a
// screen reader reads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "../reports/ReportTestSupport.h"
#include "history/HistoryStore.h"
#include "timeline/TimelineModel.h"
#include "timeline/TimelineView.h"

namespace qm {
namespace {

using test::entry;
using test::ts;

// A view on one day of the store, in a shown, active window.
struct Fixture {
  explicit Fixture(Date now, const char* zone = "Europe/Berlin") : env({"en_GB", zone}), now_(now) {
    store = HistoryStore::open(dir.filePath(QStringLiteral("history.sqlite")));
    model = std::make_unique<TimelineModel>(store.get(), [this] { return now_; });
    window.resize(390, 300);
    // First in the focus chain: it takes the focus when the window comes.
    other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 250, 10, 10);
    view = new TimelineView(&window);
    view->setGeometry(0, 40, 390, 200);
    view->setModel(model.get());
    window.show();
    QApplication::setActiveWindow(&window);
  }
  void show(std::vector<HistoryStore::Contact> contacts, Date day) {
    model->setContacts(std::move(contacts));
    model->showDay(day);
    view->refresh();
  }
  void moveTo(QPointF pos) {
    QMouseEvent move(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }
  // The x a fraction of the way along the axis, from its two ends.
  double xAt(double fraction) const {
    const double left = view->xOf(model->dayStart()), right = view->xOf(model->dayEnd());
    return left + fraction * (right - left);
  }

  ScopedDeviceEnv env;
  Date now_;
  QTemporaryDir dir;
  std::unique_ptr<HistoryStore> store;
  std::unique_ptr<TimelineModel> model;
  QWidget window;
  TimelineView* view;
  QWidget* other;
};

TEST(TimelineView, PointerReadsTheTimeOfTheRealDay) {
  struct Case {
    const char* what;
    const char* day;  // an instant of the day shown
    double fraction;  // along the axis
    const char* time;
  };
  const Case cases[] = {
      {"an ordinary day's middle is noon", "2026-03-10T11:00:00.000Z", 0.5, "12:00"},
      {"an ordinary day's first quarter", "2026-03-10T11:00:00.000Z", 0.25, "06:00"},
      // 23 hours: half way is 11.5 hours after midnight, past the skipped hour.
      {"half a 23-hour day", "2026-03-29T11:00:00.000Z", 0.5, "12:30"},
      // 25 hours: 12.5 hours after midnight, the repeated hour behind.
      {"half a 25-hour day", "2026-10-25T11:00:00.000Z", 0.5, "11:30"},
      {"the end of a 23-hour day", "2026-03-29T11:00:00.000Z", 1.0, "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(ts("2026-11-01T12:00:00.000Z"));
    f.show({{1, QStringLiteral("Ana")}}, ts(c.day));
    f.moveTo({f.xAt(c.fraction), 60});
    EXPECT_EQ(f.view->pointerTimeText(), QString::fromLatin1(c.time));
  }
}

TEST(TimelineView, PointerOffTheAxisOrGoneShowsNoTime) {
  Fixture f(ts("2026-11-01T12:00:00.000Z"));
  f.show({{1, QStringLiteral("Ana")}}, ts("2026-03-10T11:00:00.000Z"));
  QStringList shown;
  QObject::connect(f.view, &TimelineView::pointerTimeChanged, [&shown](const QString& t) { shown << t; });
  f.moveTo({f.xAt(0.5), 60});
  f.moveTo({5, 60});  // over the names
  EXPECT_EQ(f.view->pointerTimeText(), QString());
  f.moveTo({f.xAt(0.5), 60});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f.view, &leave);
  EXPECT_EQ(f.view->pointerTimeText(), QString());
  EXPECT_EQ(shown, (QStringList{QStringLiteral("12:00"), QString(), QStringLiteral("12:00"), QString()}));
}

// Two contacts: Ana with two sessions, Ben with one across midnight into the
// day shown and Cleo with one still running.
struct BusyDay : Fixture {
  BusyDay() : Fixture(ts("2026-03-10T15:00:00.000Z")) {
    store->mergeReply(1,
                      {entry(2, ts("2026-03-10T09:30:00.000Z"), ts("2026-03-10T10:15:00.000Z")),
                       entry(1, ts("2026-03-10T06:00:00.000Z"), ts("2026-03-10T06:20:00.000Z"))},
                      now_);
    store->mergeReply(2, {entry(5, ts("2026-03-09T22:30:00.000Z"), ts("2026-03-10T00:10:00.000Z"))}, now_);
    store->mergeReply(3, {entry(9, ts("2026-03-10T14:00:00.000Z"), std::nullopt)}, now_);
    show({{1, QStringLiteral("Ana")}, {2, QStringLiteral("Ben")}, {3, QStringLiteral("Cleo")}}, now_);
  }
};

const QStringList kBars = {
    QStringLiteral("Ana: 07:00 to 07:20, 20m"),
    QStringLiteral("Ana: 10:30 to 11:15, 45m"),
    QStringLiteral("Ben: 9 Mar 2026, 23:30 to 10 Mar 2026, 01:10, 1h 40m"),
    QStringLiteral("Cleo: 15:00 to now, 1h"),
};

TEST(TimelineView, HoverShowsTheBarUnderThePointer) {
  BusyDay f;
  ASSERT_EQ(f.view->barTexts(), kBars);
  QStringList shown;
  QObject::connect(f.view, &TimelineView::currentBarChanged, [&shown](const QString& t) { shown << t; });
  for (int i = 0; i < kBars.size(); ++i) {
    SCOPED_TRACE(i);
    f.moveTo(f.view->barRect(i).center());
    EXPECT_EQ(f.view->currentBar(), i);
    EXPECT_EQ(f.view->currentBarText(), kBars[i]);
  }
  // Between bars of a row: nothing.
  const QRectF first = f.view->barRect(0), second = f.view->barRect(1);
  f.moveTo({(first.right() + second.left()) / 2, first.center().y()});
  EXPECT_EQ(f.view->currentBar(), std::nullopt);
  EXPECT_EQ(f.view->currentBarText(), QString());
  EXPECT_EQ(shown, kBars + QStringList{QString()});
}

TEST(TimelineView, KeyboardStepsFromBarToBarAndTheMarkGoesWithTheFocus) {
  BusyDay f;
  f.view->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(f.view->hasFocus());
  EXPECT_EQ(f.view->currentBarText(), kBars[0]) << "the first bar takes the focus";
  struct Step {
    Qt::Key key;
    int bar;
  };
  const Step steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 3},
                        {Qt::Key_Left, 2},  {Qt::Key_Home, 0},  {Qt::Key_Left, 0},  {Qt::Key_End, 3}};
  for (const Step& s : steps) {
    QTest::keyClick(f.view, s.key);
    EXPECT_EQ(f.view->currentBar(), s.bar) << "key " << static_cast<int>(s.key);
    EXPECT_EQ(f.view->currentBarText(), kBars[s.bar]);
  }
  // The focused bar wins over the one under the pointer.
  f.moveTo(f.view->barRect(1).center());
  EXPECT_EQ(f.view->currentBarText(), kBars[3]);
  // Focus gone: the pointer's bar again, then nothing once it leaves too.
  f.other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(f.view->currentBarText(), kBars[1]);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f.view, &leave);
  EXPECT_EQ(f.view->currentBar(), std::nullopt);
}

TEST(TimelineView, ScreenReaderReadsTheBarsAsAList) {
  BusyDay f;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.view);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), kBars.size());
  for (int i = 0; i < kBars.size(); ++i) {
    QAccessibleInterface* bar = list->child(i);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ListItem);
    EXPECT_EQ(bar->text(QAccessible::Name), kBars[i]);
    EXPECT_EQ(bar->parent(), list);
    EXPECT_EQ(list->indexOfChild(bar), i);
    const QRect onScreen = bar->rect();
    EXPECT_EQ(onScreen.center(), f.view->mapToGlobal(f.view->barRect(i).toAlignedRect().center()));
  }
  f.view->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f.view, Qt::Key_Right);
  ASSERT_NE(list->focusChild(), nullptr);
  EXPECT_EQ(list->focusChild()->text(QAccessible::Name), kBars[1]);
  EXPECT_TRUE(list->focusChild()->state().focused);
  EXPECT_FALSE(list->child(0)->state().focused);
  // A day without bars: the list follows.
  f.model->showDay(ts("2026-03-12T12:00:00.000Z"));
  f.view->refresh();
  EXPECT_EQ(list->childCount(), 0);
  EXPECT_EQ(list->focusChild(), nullptr);
  // Bars that come while the view has the focus: the first one takes it.
  f.model->showDay(f.now_);
  f.view->refresh();
  ASSERT_EQ(list->childCount(), kBars.size());
  ASSERT_NE(list->focusChild(), nullptr);
  EXPECT_EQ(list->focusChild()->text(QAccessible::Name), kBars[0]);
}

}  // namespace
}  // namespace qm
