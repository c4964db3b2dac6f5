/*
 * Ties a form's country button and number field to a picker held by reference; showCountry() sets
 * the button's text and accessible name together for both the initial and the chosen country.
 */
#include "ui/PhoneNumberEntry.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "base/Localization.h"
#include "ui/CountryPicker.h"
#include "ui/ViewStyle.h"

namespace qm {

namespace {
void showCountry(QAbstractButton* button, const Country& country, const QString& gap) {
  button->setText(country.flag + gap + country.dialCode);
  setAccessibleNameShowing(button, Tr::L("Country Code"), button->text() + QLatin1Char(' ') + country.name);
}
}  // namespace

PhoneNumberEntry::PhoneNumberEntry(QAbstractButton* countryButton, QLineEdit* numberField,
                                   CountryPickerPresenter& picker)
    : button_(countryButton), number_(numberField), picker_(picker) {
  // The field must exist here, unlike in choose(); as the validator's parent it also deletes it.
  number_->setValidator(new LengthValidator(kMaxPhoneNumberLength, number_));
}

std::optional<Country> PhoneNumberEntry::showCurrentCountry() {
  const std::optional<Country> current = picker_.currentCountry();
  if (!current || current->flag.isEmpty() || current->dialCode.isEmpty() || !button_) return std::nullopt;
  showCountry(button_, *current, QStringLiteral(" "));
  return current;
}

void PhoneNumberEntry::choose(QWidget* over, std::function<void(const Country&)> chosen) {
  if (number_) number_->clearFocus();
  // The callback captures the picker's address rather than this, so it may outlive the entry but
  // not the picker.
  CountryPickerPresenter* picker = &picker_;
  picker_.present(over, [button = button_, picker, chosen = std::move(chosen)](const Country& country) {
    // The captured QPointer is null once the button is destroyed, and the pick is then dropped.
    if (!button) return;
    showCountry(button, country, QStringLiteral("  "));
    if (chosen) chosen(country);
    picker->dismiss();
  });
}

}  // namespace qm
