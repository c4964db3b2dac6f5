/*
 * Drives the country picker with synthetic key presses and clicks and checks what comes back
 * through the presenter's callback. The fixture presents one picker over a visible window, and the
 * tests read the outcome from two shared places: the vector the callback fills, and a guarded
 * pointer that turns null once the picker is deleted. A closed picker is deleted later, not at
 * once, so a test has to flush deferred deletes before it asks whether the picker has gone. The
 * last test takes a fake presenter instead and stages a choice by a direct call.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "support/Accessibility.h"
#include "support/FakeCountryPicker.h"
#include "ui/CountryPicker.h"

namespace qm {
namespace {

// A window with the picker presented over it, and what it called back.
class CountryPickerTest : public ::testing::Test {
 protected:
  // The window is shown first, so the picker presented over it is visible and its search field can
  // take the focus. The controls are found by object name, so a renamed one fails here. When an
  // ASSERT fails in SetUp, googletest skips the test body, which may therefore use the pointers
  // unchecked.
  void SetUp() override {
    window.resize(390, 844);
    window.show();
    presenter.present(&window, [this](const Country& c) { picks.push_back(c); });
    picker = window.findChild<CountryPicker*>();
    ASSERT_TRUE(picker);
    search = picker->findChild<QLineEdit*>("tf_search");
    list = picker->findChild<QListView*>("countryList");
    close = picker->findChild<QPushButton*>("btn_close");
    ASSERT_TRUE(search && list && close);
  }

  // Deletes what was closed, so a closed picker reads as gone.
  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // No event loop runs between the steps of a test, so the deferred delete of a closed picker must
  // be sent by hand. Without the flush the pointer would still hold a picker that has closed.
  bool gone() {
    flushDeletes();
    return picker.isNull();
  }

  QString rowText(int row) const { return list->model()->index(row, 0).data().toString(); }

  // Parent of the picker. Declared before the presenter, so it is destroyed after it.
  QWidget window;
  WidgetCountryPicker presenter;
  std::vector<Country> picks;
  // Guarded, unlike the three pointers below: those belong to this picker's children and dangle
  // once it is deleted. A test that presents again has to find the controls anew.
  QPointer<CountryPicker> picker;
  QLineEdit* search = nullptr;
  QListView* list = nullptr;
  QPushButton* close = nullptr;
};

TEST_F(CountryPickerTest, ShowsEveryCountryWithFlagNameAndDialCode) {
  EXPECT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->geometry(), window.rect());
  EXPECT_EQ(list->model()->rowCount(), static_cast<int>(allCountries().size()));
  const auto all = allCountries();
  // The index in allCountries() serves as the row number, which holds only while no filter is set
  // and the list keeps that order.
  const auto germany = std::find_if(all.begin(), all.end(), [](const Country& c) { return c.region == "DE"; });
  ASSERT_NE(germany, all.end());
  EXPECT_EQ(rowText(static_cast<int>(germany - all.begin())), QString::fromUtf8("🇩🇪  Germany  +49"));
  EXPECT_EQ(window.focusWidget(), search);  // typing goes straight into the search
}

TEST_F(CountryPickerTest, TypingFiltersByNameAndDialCode) {
  QTest::keyClicks(search, "germ");
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(rowText(0), QString::fromUtf8("🇩🇪  Germany  +49"));

  search->clear();
  QTest::keyClicks(search, "+44");
  // At least one and not exactly one, since several regions can share a dial code or its first
  // digits.
  ASSERT_GE(list->model()->rowCount(), 1);
  for (const Country& c : picker->shownCountries()) EXPECT_TRUE(c.dialCode.startsWith("+44")) << c.region.toStdString();

  // An empty search brings back the whole list, and filtering by itself never calls back.
  search->clear();
  EXPECT_EQ(list->model()->rowCount(), static_cast<int>(allCountries().size()));
  EXPECT_TRUE(picks.empty());
}

TEST_F(CountryPickerTest, EnterChoosesTheBestMatchAndDownMovesOn) {
  QTest::keyClicks(search, "united");
  const auto shown = picker->shownCountries();
  // Three rows are needed so that the second Down has somewhere to go. The selection starts at row
  // 0 and runs 1, 2, then back to 1 with Up, so Return must choose shown[1]. The keys go to the
  // search field, which keeps the focus throughout.
  ASSERT_GE(shown.size(), 3u);
  QTest::keyClick(search, Qt::Key_Down);
  QTest::keyClick(search, Qt::Key_Down);
  QTest::keyClick(search, Qt::Key_Up);
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0], shown[1]);
  EXPECT_TRUE(gone());
}

TEST_F(CountryPickerTest, EnterOnTheTypedTextChoosesTheFirstRow) {
  QTest::keyClicks(search, "india");
  // Key_Enter is the key on the number pad; the other tests send Key_Return, and both must choose.
  QTest::keyClick(search, Qt::Key_Enter);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].region, "IN");
  EXPECT_EQ(picks[0].dialCode, "+91");
  // A second Enter reaches nothing: one call only.
  EXPECT_TRUE(gone());
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(CountryPickerTest, EnterWithNothingMatchingChoosesNothing) {
  QTest::keyClicks(search, "zzz");
  EXPECT_EQ(list->model()->rowCount(), 0);
  // With no row to choose, Return must neither call back nor close the picker.
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_TRUE(picks.empty());
  EXPECT_FALSE(gone());
}

TEST_F(CountryPickerTest, TypingInTheListGoesOnIntoTheSearch) {
  list->setFocus();
  // An item view would normally take letters as its own keyboard search. Here all three must
  // arrive in the field, in order, and filter the list.
  QTest::keyClicks(list, "fra");
  EXPECT_EQ(search->text(), "fra");
  ASSERT_GE(list->model()->rowCount(), 1);
  EXPECT_EQ(picker->shownCountries().front().region, "FR");
}

TEST_F(CountryPickerTest, ClickOnARowChoosesIt) {
  QTest::keyClicks(search, "united");
  const auto shown = picker->shownCountries();
  // Looked up by region, because the dial code +1 is shared with other countries.
  const auto us = std::find_if(shown.begin(), shown.end(), [](const Country& c) { return c.region == "US"; });
  ASSERT_NE(us, shown.end());
  // visualRect() gives viewport coordinates, so the click below goes to the viewport and not to
  // the list itself.
  const QRect rect = list->visualRect(list->model()->index(static_cast<int>(us - shown.begin()), 0));
  ASSERT_TRUE(rect.isValid());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].region, "US");
  EXPECT_EQ(picks[0].dialCode, "+1");
  EXPECT_EQ(picks[0].flag, QString::fromUtf8("🇺🇸"));
  EXPECT_TRUE(gone());
}

TEST_F(CountryPickerTest, EscapeCloseAndShadeCancelWithoutACall) {
  QTest::keyClick(search, Qt::Key_Escape);
  EXPECT_TRUE(gone());

  // Each way of closing needs a fresh picker, as the one before it has been deleted.
  presenter.present(&window, [this](const Country& c) { picks.push_back(c); });
  picker = window.findChild<CountryPicker*>();
  ASSERT_TRUE(picker);
  // Found again, because the fixture's close pointer still refers to the first picker's button.
  picker->findChild<QPushButton*>("btn_close")->click();
  EXPECT_TRUE(gone());

  presenter.present(&window, [this](const Country& c) { picks.push_back(c); });
  picker = window.findChild<CountryPicker*>();
  ASSERT_TRUE(picker);
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(4, 4));  // above the card
  EXPECT_TRUE(gone());

  EXPECT_TRUE(picks.empty());
}

TEST_F(CountryPickerTest, PresenterShowsOnePickerAndDismissCloses) {
  // Presenting while a picker shows replaces it. The flush comes before the count, as the replaced
  // picker would otherwise still be a child of the window.
  presenter.present(&window, [this](const Country& c) { picks.push_back(c); });
  flushDeletes();
  EXPECT_TRUE(picker.isNull());  // the first one made way
  EXPECT_EQ(window.findChildren<CountryPicker*>().size(), 1);
  presenter.dismiss();
  flushDeletes();
  EXPECT_TRUE(window.findChildren<CountryPicker*>().isEmpty());
  presenter.dismiss();  // nothing shows: nothing happens
  EXPECT_TRUE(picks.empty());
}

TEST_F(CountryPickerTest, EveryControlHasAnAccessibleName) {
  // The lower bound keeps the check from passing on a picker in which no controls were found.
  EXPECT_GE(test::expectEveryControlNamed(picker), 2);
  EXPECT_EQ(search->accessibleName(), "Search country");
  EXPECT_EQ(close->accessibleName(), "Close");
  EXPECT_FALSE(list->accessibleName().isEmpty());
  // The accessible text leaves out the flag with which the displayed text begins.
  EXPECT_EQ(list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
            allCountries().front().name + " " + allCountries().front().dialCode);
}

TEST(FakeCountryPicker, RecordsAndPicksForScreenTests) {
  test::FakeCountryPicker fake;
  EXPECT_EQ(fake.currentCountry(), std::nullopt);
  fake.current = countryForRegion("DE");
  EXPECT_EQ(fake.currentCountry(), countryForRegion("DE"));

  QWidget screen;
  std::vector<Country> picks;
  // Before present() there is no callback to run, so choose() refuses and returns false. After it,
  // the same call hands the country to the callback, returns true and ends the showing.
  EXPECT_FALSE(fake.choose(*countryForRegion("GB")));
  fake.present(&screen, [&](const Country& c) { picks.push_back(c); });
  EXPECT_EQ(fake.presentCount, 1);
  EXPECT_EQ(fake.presentedOver, &screen);
  EXPECT_TRUE(fake.showing());
  EXPECT_TRUE(fake.choose(*countryForRegion("GB")));
  EXPECT_FALSE(fake.showing());
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].dialCode, "+44");
}

}  // namespace
}  // namespace qm
