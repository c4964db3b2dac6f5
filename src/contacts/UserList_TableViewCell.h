#pragma once
// One row of the contact list: name, number, online state or last-seen
// time in colour, the notification bell, and, while the service prepares
// the contact's first log, the processing strip with its spinning
// indicator and pulsing hint. Its widgets carry the layout's names
// (`lbl_user_name`, `Notification_Btn`, …) as object names.
#include <QWidget>
#include <memory>

#include "app/AppContext.h"
#include "service/Records.h"

namespace Ui {
class UserList_TableViewCell;
}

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

 signals:
  // A tap on the row outside its buttons.
  void tapped(int tag);
  void notificationTapped(int tag);
  void deleteTapped(int tag);
  void infoTapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Return, Enter or Space on a focused row opens it, as a tap does.
  void keyPressEvent(QKeyEvent* event) override;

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
