#pragma once
// One row of the contact list: name, number, online state or last-seen
// time in colour, the notification bell, and, while the service prepares
// the contact's first log, the processing strip with its spinning
// indicator and pulsing hint.
#include <QWidget>
#include <memory>

#include "app/AppContext.h"
#include "service/Records.h"

namespace Ui {
class UserList_TableViewCell;
}

class QFrame;
class QLabel;
class QPushButton;
class QProgressBar;

namespace qm {

class Animator;

class UserList_TableViewCell : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* reuseIdentifier = "UserList_TableViewCell";
  // Colours of the presence texts.
  static const QColor onlineColor;
  static const QColor offlineColor;

  UserList_TableViewCell(AppContext& ctx, Animator& animator, QWidget* parent = nullptr);
  ~UserList_TableViewCell() override;

  void configure(const userList_Model& contact);
  // One spin step of the indicator (the target of `timer11`).
  void animateView();

  // The row index (also carried by the buttons).
  int tag() const { return tag_; }
  void setTag(int tag);

  enum class VisualState { processing, waiting, tracked };
  VisualState visualState() const { return state_; }
  QString displayString() const { return display_String; }
  bool timersRunning() const { return InappTimer.isActive() || timer11.isActive(); }
  // Height of the processing strip, in points.
  int processViewHeight() const;

  // Outlets.
  QLabel* lbl_user_name;
  QLabel* lbl_online_status;
  QLabel* lbl_user_number;
  QLabel* lbl_user_number_str;
  QLabel* lbl_online_status_str;
  QFrame* cellBg_img;
  QLabel* arrow_img;
  QPushButton* Info_Btn;
  QPushButton* Notification_Btn;
  QPushButton* Delete_Contact_Btn;
  QLabel* image_indicator;
  QLabel* lbl_is_first_log;
  QWidget* Process_view;
  QProgressBar* progressBAr;

 signals:
  // A tap on the row outside its buttons.
  void tapped(int tag);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void startProcessingAnimation();
  void pulseHint();
  void setProcessViewHeight(int points);
  void setStripVisible(bool visible);

  std::unique_ptr<Ui::UserList_TableViewCell> ui_;
  AppContext& ctx_;
  Animator& animator_;
  ScopedTimer InappTimer;
  ScopedTimer timer11;
  bool timer11EverSet_ = false;
  QString display_String;
  VisualState state_ = VisualState::processing;
  int tag_ = 0;
};

// Colour of a label's text as set by setTextColor().
QColor textColor(const QWidget* label);
void setTextColor(QWidget* label, const QColor& color);

}  // namespace qm
