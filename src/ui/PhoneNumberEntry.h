#pragma once
// The country button and the number field of a form that takes a phone
// number (linking by pairing code, adding a contact). The button offers the
// device's country and opens the country picker; it shows the chosen
// country's flag and dial code and tells a screen reader the country's
// name. The field takes at most kMaxPhoneNumberLength characters.
#include <QPointer>
#include <QValidator>
#include <functional>
#include <optional>

#include "base/Countries.h"

class QAbstractButton;
class QLineEdit;

namespace qm {

class CountryPickerPresenter;

// A field that takes an edit (typing, pasting, dropping) only when the text
// it leaves behind is short enough; a longer result is refused whole, never
// cut. Characters of any kind are allowed.
class LengthValidator final : public QValidator {
 public:
  LengthValidator(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}
  State validate(QString& input, int&) const override { return input.size() <= maxLength_ ? Acceptable : Invalid; }

 private:
  int maxLength_;
};

class PhoneNumberEntry {
 public:
  PhoneNumberEntry(QAbstractButton* countryButton, QLineEdit* numberField, CountryPickerPresenter& picker);

  // The device's country on the button, when the picker knows it with its
  // flag and dial code; that country, or none.
  std::optional<Country> showCurrentCountry();
  // Opens the picker over `over` with the number field out of editing; the
  // country the user picks goes on the button, then to `chosen`, and the
  // picker closes.
  void choose(QWidget* over, std::function<void(const Country&)> chosen);

 private:
  QPointer<QAbstractButton> button_;
  QPointer<QLineEdit> number_;
  CountryPickerPresenter& picker_;
};

}  // namespace qm
