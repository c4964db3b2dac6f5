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

class StackNavigator;

enum class AlertActionStyle { Default, Cancel, Destructive };

struct AlertAction {
  QString title;
  AlertActionStyle style = AlertActionStyle::Default;
  std::function<void()> handler;
  // Escape takes it (a Cancel-styled action is taken anyway): for a
  // cancelling choice drawn in the default style.
  bool cancels = false;
};

struct Alert {
  QString title;
  QString message;
  QList<AlertAction> actions;
  // Shown over the lock too: a question of the system's that shows no data
  // (whether the app may notify).
  bool showsOverLock = false;
};

class AlertCenter final : public Overlay {
  Q_OBJECT
 public:
  // The alert center of the window that holds `widget` (made on first use).
  // The next alert presented counts as asked for by `widget`. Nothing shows
  // over the lock but the lock's own alerts: while it covers the app, the
  // alerts asked for by the screens below it or in the window's name wait
  // until it has gone, and those on show when it comes are hidden under it
  // and shown again after it. An alert whose screen the lock discarded (the
  // stack rebuilt under it) is dropped: its actions would act on a screen
  // that no longer exists.
  static AlertCenter* of(QWidget* widget);

  // Shows the alert now, or after the ones already on show are closed. A
  // notice (no action does anything but close it) that is already on show
  // or waiting, with the same texts, is not queued a second time: the user
  // is told once. Title and message are shown as plain text.
  void present(Alert alert);
  // The alert on show, or nullptr.
  const Alert* current() const { return queue_.empty() ? nullptr : &queue_.front().alert; }
  std::size_t count() const { return queue_.size(); }
  // Alerts waiting for the lock to go.
  std::size_t held() const { return held_.size(); }
  // Taps the action titled `title` of the alert on show: closes the alert,
  // then runs the action's handler. False when there is no such action.
  bool tap(const QString& title);

 protected:
  // Escape taps the alert's Cancel action, or its only one.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // An alert with who asked for it: a widget of a screen, or of the window
  // outside every screen (then `fromScreen` is false).
  struct Entry {
    Alert alert;
    QPointer<QWidget> asker;
    bool fromScreen = false;
  };

  explicit AlertCenter(QWidget* window);
  StackNavigator* stack() const;
  void watchStack();
  void rebuild();
  // Whether `entry` must wait while the lock covers the app, and whether it
  // is stale (its screen is gone).
  bool mustWait(const Entry& entry) const;
  bool isStale(const Entry& entry) const;
  void enqueue(Entry entry);
  // The stack changed: hide what the lock now covers, or show again what
  // waited for it.
  void stackChanged();

  QPointer<QWidget> asker_;
  QPointer<StackNavigator> stack_;
  std::deque<Entry> held_;
  std::deque<Entry> queue_;
  QWidget* card_ = nullptr;
};

}  // namespace qm
