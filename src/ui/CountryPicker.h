#pragma once
// The country dial-code picker: a sheet over a screen with a search field
// and the list of countries (flag, English name, dial code). Typing filters
// the list by name or dial code; Up and Down move through it, Enter or a
// click chooses, Escape or the close button cancel.
//
// Screens reach it through CountryPickerPresenter (from their context), so
// their tests can record what is shown and pick a country without widgets.
#include <QPointer>
#include <functional>
#include <optional>

#include "base/Countries.h"
#include "ui/Overlay.h"

class QLineEdit;
class QListView;
class QPushButton;

namespace qm {

class CountryListModel;

class CountryPickerPresenter {
 public:
  virtual ~CountryPickerPresenter() = default;
  // The device's country, the one a screen offers before the user picks;
  // its flag or its dial code may be empty.
  virtual std::optional<Country> currentCountry() const = 0;
  // Shows the picker over `over`. `chosen` is called once with the country
  // the user picks; not at all when the user cancels.
  virtual void present(QWidget* over, std::function<void(const Country&)> chosen) = 0;
  // Closes the picker when it shows, without a choice.
  virtual void dismiss() = 0;
};

class CountryPicker final : public Overlay {
  Q_OBJECT
 public:
  explicit CountryPicker(QWidget* parent = nullptr);

  // The list as it shows now (after filtering).
  const std::vector<Country>& shownCountries() const;

 signals:
  // The user picked a country; the picker has closed.
  void chosen(const qm::Country& country);
  // The user closed the picker without picking.
  void cancelled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyFilter(const QString& query);
  void moveSelection(int step);
  void chooseRow(int row);
  void cancel();

  QWidget* card_;
  QLineEdit* search_;
  QListView* list_;
  QPushButton* close_;
  CountryListModel* model_;
  bool finished_ = false;
};

// The picker in the window: one sheet at a time, closed with its screen.
class WidgetCountryPicker final : public CountryPickerPresenter {
 public:
  std::optional<Country> currentCountry() const override;
  void present(QWidget* over, std::function<void(const Country&)> chosen) override;
  void dismiss() override;

 private:
  QPointer<CountryPicker> shown_;
};

}  // namespace qm
