#pragma once
// Phone-style alerts drawn inside the window: a dimmed backdrop with a card,
// never a blocking dialog, so tests can read and tap them.
#include <QList>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>

#include "ui/Overlay.h"

namespace qm {

enum class AlertActionStyle { Default, Cancel, Destructive };

struct AlertAction {
  QString title;
  AlertActionStyle style = AlertActionStyle::Default;
  std::function<void()> handler;
};

struct Alert {
  QString title;
  QString message;
  QList<AlertAction> actions;
};

class AlertCenter final : public Overlay {
  Q_OBJECT
 public:
  // The alert center of the window that holds `widget` (made on first use).
  // The next alert presented counts as asked for by `widget`: while the
  // lock covers the app, alerts asked for by the screens below it wait
  // until it has gone.
  static AlertCenter* of(QWidget* widget);

  // Shows the alert now, or after the ones already on show are closed. A
  // notice (no action does anything but close it) that is already on show
  // or waiting, with the same texts, is not queued a second time: the user
  // is told once. Title and message are shown as plain text.
  void present(Alert alert);
  // The alert on show, or nullptr.
  const Alert* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
  std::size_t count() const { return queue_.size(); }
  // Alerts waiting for the lock to go.
  std::size_t held() const { return held_.size(); }
  // Taps the action titled `title` of the alert on show: closes the alert,
  // then runs the action's handler. False when there is no such action.
  bool tap(const QString& title);

 private:
  explicit AlertCenter(QWidget* window);
  void rebuild();
  // Whether an alert asked for by `asker` must wait for the lock to go.
  bool mustWait(QWidget* asker);
  void releaseHeld();

  QPointer<QWidget> asker_;
  std::deque<Alert> held_;
  std::deque<Alert> queue_;
  QWidget* card_ = nullptr;
};

}  // namespace qm
