#pragma once
// The "Social Media Detox" screen: one repeating local notification at a
// chosen time of day, every day, week or month, reminding the user to stay
// off social media for a chosen number of hours. The switch turns the
// feature on and off (off removes every pending request of the
// application); "Save" replaces the pending reminder with a new one. The
// detail text under the form is rebuilt and stored on every change.
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <memory>
#include <optional>

#include "base/Timestamp.h"
#include "ui/Screen.h"

namespace Ui {
class Detox_ViewController;
}

class QAbstractButton;

namespace qm {

class DropDown;
class TimePicker;

class Detox_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit Detox_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Detox_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;

  bool detoxSwitchStatus() const { return DetoxSwitch_Status; }
  DropDown* listSelect() const { return listSelect_; }
  TimePicker* timePicker() const { return timePicker_; }

 public slots:
  void DetoxSwitch_Action();
  // Tag 0: the interval list under `btnDayAddList`; tag 1: the duration
  // list under `btnDetoxList`.
  void DayAddList_Action(int tag);
  void ontimePickerValueChanged();
  void donetimePicker();
  void canceltimePicker();
  void Save_Action();
  void registerLocal();
  void Btn_Back_Action();

 private:
  void rebuildDetailText();
  void showDetailText(const QString& text);
  // Replaces the pending reminder with one at the picked time; the alert
  // says whether it was set.
  void scheduleReminder();
  static std::optional<QString> titleOf(const QAbstractButton* button);

  std::unique_ptr<Ui::Detox_ViewController> ui_;
  QStringList RepeatTypeArray;
  QStringList DetoxArray;
  bool DetoxSwitch_Status = true;
  std::optional<int> intervalRow_;   // the row chosen in the interval list
  std::optional<QTime> pickedTime_;  // the picker's values last written into the start time
  TimePicker* timePicker_ = nullptr;
  DropDown* listSelect_ = nullptr;
};

}  // namespace qm
