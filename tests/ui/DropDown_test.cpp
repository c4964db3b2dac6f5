// The drop-down list: where it opens under its button, how many rows show,
// choosing by mouse and keyboard, closing without a choice (Escape, a
// click outside), and that a click on its own button leaves it open.
#include "ui/DropDown.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "support/Accessibility.h"

namespace qm {
namespace {

// Holds a phone-sized window with a button, a label well above it and a list of five items on the
// button. The window owns the button and the label, so its destructor deletes them and the raw
// pointers need no cleanup.
class DropDownTest : public ::testing::Test {
 protected:
  DropDownTest() {
    window.resize(390, 844);
    button = new QPushButton(QStringLiteral("Choose Question"), &window);
    // The button ends at y 200 + 44 = 244, which leaves 844 - 244 = 600 below it, twice what five
    // rows of 60 need. Expected positions in the tests come from these numbers.
    button->setGeometry(20, 200, 350, 44);
    button->setAccessibleName(QStringLiteral("Security Question"));
    elsewhere = new QLabel(QStringLiteral("elsewhere"), &window);
    elsewhere->setGeometry(20, 40, 350, 40);
    list = new DropDown(button);
    list->setDataSource({"one", "two", "three", "four", "five"});
    list->setSelectionAction([this](int index, const QString& item) { chosen.emplace_back(index, item); });
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QListWidget* rows() const { return list->list(); }
  // The rectangle is in the viewport's coordinates, so a click on this point has to go to
  // rows()->viewport().
  QPoint rowCentre(int row) const { return rows()->visualItemRect(rows()->item(row)).center(); }

  QWidget window;
  QPushButton* button = nullptr;
  QLabel* elsewhere = nullptr;
  DropDown* list = nullptr;
  std::vector<std::pair<int, QString>> chosen;
};

TEST_F(DropDownTest, OpensDownwardUnderItsButtonWithRowsOfTheGivenHeight) {
  list->open();
  ASSERT_TRUE(list->isOpen());
  EXPECT_EQ(list->geometry().topLeft(), QPoint(20, 244)) << "top offset by the button's height";
  EXPECT_EQ(list->width(), button->width());
  EXPECT_EQ(list->cellHeight(), 60);
  EXPECT_EQ(rows()->visualItemRect(rows()->item(0)).height(), 60);
  EXPECT_GE(list->height(), 5 * 60) << "all five rows fit above the window's bottom";
  EXPECT_TRUE(rows()->hasFocus());
  EXPECT_EQ(rows()->accessibleName(), "Security Question") << "named after its button";
  EXPECT_GT(test::expectEveryControlNamed(list), 0);
}

TEST_F(DropDownTest, AListLongerThanTheRoomLeftStopsAtTheWindowsBottom) {
  // The button now ends at 744 and leaves 100 below it: room for one row of 60 and part of a
  // second. The move comes before open(), which places the list.
  button->move(20, 700);
  list->open();
  EXPECT_EQ(list->geometry().top(), 744);
  EXPECT_LE(list->geometry().bottom(), window.height());
  EXPECT_GE(list->height(), 60) << "at least one row shows";
}

TEST_F(DropDownTest, AClickOnARowChoosesItAndCloses) {
  list->open();
  QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rowCentre(2));
  EXPECT_FALSE(list->isOpen());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], std::make_pair(2, QStringLiteral("three")));
}

TEST_F(DropDownTest, TheKeyboardMovesAndChooses) {
  list->open();
  // Opening makes row 0 current. Down, Down and Up then go through 1 and 2 back to 1, so Return
  // takes "two".
  EXPECT_EQ(list->currentRow(), 0);
  QTest::keyClick(rows(), Qt::Key_Down);
  QTest::keyClick(rows(), Qt::Key_Down);
  QTest::keyClick(rows(), Qt::Key_Up);
  EXPECT_EQ(list->currentRow(), 1);
  QTest::keyClick(rows(), Qt::Key_Return);
  EXPECT_FALSE(list->isOpen());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].second, "two");
}

// Chosen or closed by keyboard, the keyboard is back on the list's button,
// not on whatever follows the list in the window (the form's first field).
TEST_F(DropDownTest, ClosingGivesTheKeyboardBackToItsButton) {
  auto* first = new QPushButton(QStringLiteral("First"), &window);  // before the list in the window's chain
  first->show();
  QApplication::setActiveWindow(&window);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "chosen" : "closed");
    button->setFocus();
    list->open();
    ASSERT_TRUE(rows()->hasFocus());
    QTest::keyClick(rows(), key);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), button);
  }
}

TEST_F(DropDownTest, EscapeAndAClickOutsideCloseWithoutAChoice) {
  list->open();
  QTest::keyClick(rows(), Qt::Key_Escape);
  EXPECT_FALSE(list->isOpen());

  list->open();
  // The label spans y 40 to 80, above the button, so the list opening downward cannot lie over it.
  QTest::mouseClick(elsewhere, Qt::LeftButton);
  EXPECT_FALSE(list->isOpen());

  list->open();
  // x 5 is left of the button and the list, which start at 20, so this click lands on the bare
  // window and not on a child.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 830));
  EXPECT_FALSE(list->isOpen());
  EXPECT_TRUE(chosen.empty());
}

TEST_F(DropDownTest, AClickOnItsButtonLeavesItOpen) {
  QObject::connect(button, &QPushButton::clicked, list, &DropDown::open);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(list->isOpen());
  // This click is outside the list and also calls open() on a list already open; after both it
  // must still show.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(list->isOpen());
}

TEST_F(DropDownTest, ClosesWhenItsButtonGoesOutOfSight) {
  // The button on a screen that another screen covers.
  auto* screen = new QWidget(&window);
  screen->setGeometry(window.rect());
  auto* anchor = new QPushButton(QStringLiteral("Choose"), screen);
  anchor->setGeometry(20, 100, 350, 44);
  screen->show();
  DropDown* other = new DropDown(anchor);
  other->setDataSource({"a", "b"});
  other->open();
  ASSERT_TRUE(other->isOpen());
  // Hides the parent and not the anchor itself, so the list has to notice visibility lost through
  // an ancestor.
  screen->hide();
  EXPECT_FALSE(other->isOpen());
}

TEST_F(DropDownTest, GoesWithItsButtonAndChoosesNothingWhenClosed) {
  // Row 1 exists, so what stops the choice is that the list is closed.
  list->choose(1);
  EXPECT_TRUE(chosen.empty()) << "a closed list chooses nothing";
  QPointer<DropDown> watched(list);
  delete button;
  // Runs a pending deleteLater(), as no event loop does it here; the list may go at once or this
  // way.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

}  // namespace
}  // namespace qm
