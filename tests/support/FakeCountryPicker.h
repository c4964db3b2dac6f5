#pragma once
// A country picker for screen tests: it records what the screen asks for
// and lets the test pick a country or cancel, without a widget.
#include <functional>
#include <optional>
#include <utility>

#include "ui/CountryPicker.h"

namespace qm::test {

class FakeCountryPicker final : public CountryPickerPresenter {
 public:
  // What currentCountry() gives; none unless the test sets it.
  std::optional<Country> current;

  int presentCount = 0;  // calls of present()
  int dismissCount = 0;  // calls of dismiss()
  QWidget* presentedOver = nullptr;

  std::optional<Country> currentCountry() const override { return current; }

  void present(QWidget* over, std::function<void(const Country&)> chosen) override {
    ++presentCount;
    presentedOver = over;
    chosen_ = std::move(chosen);
  }

  void dismiss() override {
    ++dismissCount;
    chosen_ = nullptr;
  }

  bool showing() const { return static_cast<bool>(chosen_); }

  // The user picks `country` in the picker that shows; false when none shows.
  bool choose(const Country& country) {
    if (!chosen_) return false;
    auto callback = std::exchange(chosen_, nullptr);
    callback(country);
    return true;
  }

  // The user closes the picker without picking.
  void cancel() { chosen_ = nullptr; }

 private:
  std::function<void(const Country&)> chosen_;
};

}  // namespace qm::test
