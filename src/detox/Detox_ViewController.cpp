#include "detox/Detox_ViewController.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include "app/UserDefaultsKeys.h"
#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "detox/DetoxReminder.h"
#include "platform/LocalNotifications.h"
#include "platform/UserNotifications.h"
#include "service/Endpoints.h"
#include "ui/Alerts.h"
#include "ui/DropDown.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui/TimePicker.h"
#include "ui/ToggleSwitch.h"
#include "ui/ViewStyle.h"
#include "ui_Detox_ViewController.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;
constexpr int kAuthorizationOptions = NotificationOption::alert | NotificationOption::badge | NotificationOption::sound;
constexpr int kListRowHeight = 44;

}  // namespace

Detox_ViewController::Detox_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::Detox_ViewController>()) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("detox")));
  setButtonImage(ui_->Btn_Back, QStringLiteral("backIcon"));
  ui_->statusIcon->setPixmap(imageNamed(QStringLiteral("stopwatchFill"), {24, 24}));
  prepareControls(this, {
                            {ui_->Btn_Back, "Back"},
                            {ui_->DetoxSwitch, "Current Status"},
                            {ui_->Start_Time_TextField, "Start Time"},
                            {ui_->btnDayAddList, "Interval"},
                            {ui_->btnDetoxList, "Detox Duration"},
                            {ui_->btn_save, "Save"},
                        });
  // The lists and the picker are made with the screen.
  RepeatTypeArray = detox::repeatTypeArray();
  DetoxArray = detox::detoxArray();
  listSelect_ = new DropDown(ui_->btnDayAddList);
  listSelect_->setObjectName(QStringLiteral("listSelect"));
  listSelect_->setCellHeight(kListRowHeight);
  timePicker_ = new TimePicker(ui_->Start_Time_TextField, this);
  timePicker_->onValueChanged = [this](QTime) { ontimePickerValueChanged(); };
  timePicker_->onDone = [this] { donetimePicker(); };
  timePicker_->onCancel = [this] { canceltimePicker(); };

  connect(ui_->Btn_Back, &QPushButton::clicked, this, &Detox_ViewController::Btn_Back_Action);
  connect(ui_->DetoxSwitch, &QAbstractButton::clicked, this, &Detox_ViewController::DetoxSwitch_Action);
  connect(ui_->btnDayAddList, &QPushButton::clicked, this, [this] { DayAddList_Action(0); });
  connect(ui_->btnDetoxList, &QPushButton::clicked, this, [this] { DayAddList_Action(1); });
  connect(ui_->btn_save, &QPushButton::clicked, this, &Detox_ViewController::Save_Action);
}

Detox_ViewController::~Detox_ViewController() = default;

void Detox_ViewController::viewDidLoad() {
  ui_->lbl_title->setText(Tr::L("Social Media Detox"));
  ui_->lbl_note_social->setText(
      Tr::L("Social media detox reminder will help to reduce your usage and help you to be more productive."));
  ui_->lbl_currentstatus->setText(Tr::L("Current Status"));
  ui_->lbl_time->setText(Tr::L("Start Time"));
  ui_->lbl_interval->setText(Tr::L("Interval"));
  ui_->lbl_detox->setText(Tr::L("Detox Duration"));
  ui_->Start_Time_TextField->setPlaceholderText(Tr::L("Time"));
  ui_->btn_save->setText(Tr::L("Save"));
  hideKeyboardWhenTappedAround(this);
  registerLocal();
}

void Detox_ViewController::viewWillAppear() {
  const bool on = ctx_.settings.getBool(K::DetoxSwitch_On);
  ui_->DetoxSwitch->setOn(on, false);
  DetoxSwitch_Status = !on;
  // The stored text passes the lookup again: one stored in another
  // language shows in this one when it is a known sentence.
  const auto stored = ctx_.settings.getText(K::DetailText_lbl);
  ui_->DetailText_lbl->setText(stored ? Tr::L(*stored) : detox::emptyDetailText());
  // Without a user manager a reminder cannot start anything while the
  // application is closed: say so, once, under the detail text.
  const bool whileClosed = ctx_.platform.localNotifications.deliversWhileClosed();
  ui_->lbl_whileRunning->setVisible(!whileClosed);
  if (!whileClosed)
    ui_->lbl_whileRunning->setText(
        Tr::L("Reminders arrive only while Quillmark is running: this computer has no systemd user session to "
              "deliver them when it is closed."));
}

void Detox_ViewController::registerLocal() {
  QPointer<Detox_ViewController> self(this);
  ctx_.platform.userNotifications.requestAuthorization(kAuthorizationOptions, [self](bool granted) {
    if (self && !granted) self->showAlert(Tr::L("Please Enable Local notification From setting!!"), QString());
  });
}

std::optional<QString> Detox_ViewController::titleOf(const QAbstractButton* button) {
  if (button->text().isEmpty()) return std::nullopt;
  return button->text();
}

void Detox_ViewController::showDetailText(const QString& text) {
  ui_->DetailText_lbl->setText(text);
  ctx_.settings.setText(K::DetailText_lbl, text);
  ctx_.settings.flush();
}

void Detox_ViewController::rebuildDetailText() {
  showDetailText(
      detox::detailText(ui_->Start_Time_TextField->text(), titleOf(ui_->btnDetoxList), titleOf(ui_->btnDayAddList)));
}

void Detox_ViewController::DetoxSwitch_Action() {
  registerLocal();
  ui_->Start_Time_TextField->clear();
  pickedTime_.reset();
  if (DetoxSwitch_Status) {
    ui_->DetoxSwitch->setOn(true, true);
    DetoxSwitch_Status = false;
    ctx_.settings.setBool(K::DetoxSwitch_On, true);
    showAlert(Tr::L("Please fill detail and set Social Media Detox Reminder."), QString());
  } else {
    ui_->DetoxSwitch->setOn(false, true);
    DetoxSwitch_Status = true;
    ctx_.settings.setBool(K::DetoxSwitch_On, false);
    showDetailText(detox::emptyDetailText());
    showAlert(Tr::L("Social Media Detox Reminder Removed Successfully."), QString());
    ctx_.platform.localNotifications.removeAllPending();
  }
  ctx_.settings.flush();
}

void Detox_ViewController::DayAddList_Action(int tag) {
  dismissKeyboard(this);
  QAbstractButton* button = tag == 0 ? static_cast<QAbstractButton*>(ui_->btnDayAddList) : ui_->btnDetoxList;
  const QStringList& choices = tag == 0 ? RepeatTypeArray : DetoxArray;
  listSelect_->setAnchor(button);
  listSelect_->setDataSource(choices);
  QPointer<Detox_ViewController> self(this);
  listSelect_->setSelectionAction([self, tag, button = QPointer<QAbstractButton>(button)](int row, const QString&) {
    if (!self || !button) return;
    const QStringList& list = tag == 0 ? self->RepeatTypeArray : self->DetoxArray;
    if (row < 0 || row >= list.size()) return;
    button->setText(list.at(row));
    if (tag == 0) self->intervalRow_ = row;
    self->rebuildDetailText();
  });
  listSelect_->open();
}

void Detox_ViewController::ontimePickerValueChanged() {
  pickedTime_ = timePicker_->time();
  ui_->Start_Time_TextField->clear();
  ui_->Start_Time_TextField->setText(detox::startTimeText(pickedTime_->hour(), pickedTime_->minute()));
  rebuildDetailText();
}

void Detox_ViewController::donetimePicker() {
  ontimePickerValueChanged();
  // The picker ends editing after this.
}

void Detox_ViewController::canceltimePicker() {
  // Editing ends; the input keeps what the picker's reports wrote.
}

void Detox_ViewController::Save_Action() {
  if (!ctx_.settings.getBool(K::DetoxSwitch_On)) {
    showAlert(Tr::L("Kindly Turn on the Switch in order to set Reminder"), QString());
    return;
  }
  QPointer<Detox_ViewController> self(this);
  ctx_.platform.userNotifications.requestAuthorization(kAuthorizationOptions, [self](bool granted) {
    if (!self) return;
    if (!granted) {
      self->showAlert(Tr::L("Please Enable Local notification From setting!!"), QString());
      return;
    }
    const QString start = self->ui_->Start_Time_TextField->text();
    const char* missing = nullptr;
    if (Endpoints::trimSpacesAndTabs(start).isEmpty() || !self->pickedTime_)
      missing = QT_TRANSLATE_NOOP("Tr", "Please select start time!!");
    else if (!titleOf(self->ui_->btnDayAddList))
      missing = QT_TRANSLATE_NOOP("Tr", "Please select interval!!");
    else if (!titleOf(self->ui_->btnDetoxList))
      missing = QT_TRANSLATE_NOOP("Tr", "Please select detox duration!!");
    if (missing) {
      self->showAlert(Tr::L(missing), QString());
      return;
    }
    self->scheduleReminder();
  });
}

void Detox_ViewController::scheduleReminder() {
  // The time of day is the picker's own hour and minute, never read back
  // from the text (which is in the language's digits and form).
  const auto cannotSet = [this] {
    showAlert(Tr::L("The Social Media Detox Reminder could not be set. Please try again."), QString());
  };
  if (!pickedTime_ || !pickedTime_->isValid() || !intervalRow_) return cannotSet();
  const auto interval = static_cast<detox::Interval>(*intervalRow_);
  const DateComponents components = detox::reminderComponents(pickedTime_->hour(), pickedTime_->minute(), interval,
                                                              ctx_.scheduler.now(), DeviceEnv::current());
  if (!isValidTrigger(components)) return cannotSet();
  const QString duration = titleOf(ui_->btnDetoxList).value_or(QStringLiteral("--"));
  LocalNotifications& notifications = ctx_.platform.localNotifications;
  notifications.removeAllPending();
  QPointer<Detox_ViewController> self(this);
  notifications.add(detox::reminderRequest(duration, components), [self](const QString& error) {
    if (!self) return;
    if (!error.isEmpty()) {
      self->showAlert(Tr::L("The Social Media Detox Reminder could not be set. Please try again."), QString());
      return;
    }
    self->showAlert(Tr::L("Social Media Detox Reminder Set Successfully."), QString());
  });
}

void Detox_ViewController::Btn_Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
