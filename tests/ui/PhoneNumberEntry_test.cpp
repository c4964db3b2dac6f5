/*
 * Checks a phone number entry against a fake country picker: the proposed country, the picked
 * country and the length limit of the number field. The fixture builds a form with a button and a
 * field and hands both to the entry with the picker. Tests set the picker's current country or
 * make it choose one, then read the result off the button's texts and the callback.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "support/FakeCountryPicker.h"
#include "ui/PhoneNumberEntry.h"

namespace qm {
namespace {

const Country kGermany{QStringLiteral("DE"), QStringLiteral("Germany"), QStringLiteral("+49"), QString::fromUtf8("🇩🇪")};
const Country kUnitedKingdom{QStringLiteral("GB"), QStringLiteral("United Kingdom"), QStringLiteral("+44"),
                             QString::fromUtf8("🇬🇧")};

// Member order matters: the entry is given the button, the field and the picker, so it is declared
// last, built after them and destroyed first. The constructor body runs later still, so the button
// gets its title when the entry already has it.
struct PhoneNumberEntryTest : ::testing::Test {
  PhoneNumberEntryTest() {
    button->setText(QStringLiteral("Country Code"));
    button->setAccessibleName(QStringLiteral("Country Code"));
  }

  QWidget form;
  QPushButton* button = new QPushButton(&form);
  QLineEdit* number = new QLineEdit(&form);
  test::FakeCountryPicker picker;
  PhoneNumberEntry entry{button, number, picker};
};

TEST_F(PhoneNumberEntryTest, OffersTheDeviceCountryOnlyWithItsFlagAndDialCode) {
  EXPECT_FALSE(entry.showCurrentCountry()) << "no country known";
  Country noFlag = kGermany;
  noFlag.flag.clear();
  picker.current = noFlag;
  EXPECT_FALSE(entry.showCurrentCountry());
  EXPECT_EQ(button->text(), QStringLiteral("Country Code")) << "the button keeps its title";

  picker.current = kGermany;
  EXPECT_EQ(entry.showCurrentCountry(), kGermany);
  EXPECT_EQ(button->text(), kGermany.flag + QStringLiteral(" +49"));
  EXPECT_TRUE(button->accessibleName().contains(QStringLiteral("Germany"))) << button->accessibleName().toStdString();
}

TEST_F(PhoneNumberEntryTest, APickedCountryGoesOnTheButtonThenToTheScreenAndThePickerCloses) {
  std::optional<Country> told;
  entry.choose(&form, [&](const Country& c) {
    told = c;
    // Runs inside the callback, so it sees the order; told, checked below, shows that the callback
    // ran at all.
    EXPECT_EQ(button->text(), kUnitedKingdom.flag + QStringLiteral("  +44")) << "on the button before the screen hears";
  });
  EXPECT_EQ(picker.presentedOver, &form);
  ASSERT_TRUE(picker.choose(kUnitedKingdom));
  EXPECT_EQ(told, kUnitedKingdom);
  EXPECT_EQ(picker.dismissCount, 1);
  EXPECT_TRUE(button->accessibleName().contains(QStringLiteral("United Kingdom")));
}

TEST_F(PhoneNumberEntryTest, AChoiceAfterTheFormWentTouchesNothing) {
  bool told = false;
  entry.choose(&form, [&](const Country&) { told = true; });
  delete button;
  ASSERT_TRUE(picker.choose(kGermany));
  EXPECT_FALSE(told);
}

TEST_F(PhoneNumberEntryTest, TheNumberFieldRefusesAnEditThatLeavesItTooLongWhole) {
  number->setFocus();
  QTest::keyClicks(number, QStringLiteral("12345678901234"));
  EXPECT_EQ(number->text().size(), kMaxPhoneNumberLength);
  QTest::keyClicks(number, QStringLiteral("5"));
  EXPECT_EQ(number->text(), QStringLiteral("12345678901234")) << "the fifteenth character is refused";
  number->clear();
  // A plain maxLength would keep the first 14 of these 15 digits; the field has to stay empty
  // instead.
  number->insert(QStringLiteral("123456789012345"));
  EXPECT_TRUE(number->text().isEmpty()) << "a paste too long is refused whole, not cut";
}

}  // namespace
}  // namespace qm
