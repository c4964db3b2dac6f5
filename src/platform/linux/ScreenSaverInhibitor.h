#pragma once
// Keeps the screen awake through the desktop's screen saver
// (org.freedesktop.ScreenSaver on the session bus): Inhibit while the
// application is in front with the idle timer disabled, UnInhibit when it
// leaves. Without a screen saver on the bus nothing happens.
#include <QDBusConnection>
#include <QObject>
#include <optional>

#include "platform/Standins.h"

namespace qm {

class ScreenSaverInhibitor final : public QObject, public IdleTimer {
  Q_OBJECT
 public:
  explicit ScreenSaverInhibitor(QDBusConnection bus = QDBusConnection::sessionBus()) : bus_(std::move(bus)) {}
  ~ScreenSaverInhibitor() override;
  // The screen saver granted the inhibition and it is not released yet.
  bool holdsInhibition() const { return cookie_.has_value(); }

 protected:
  void keepAwake(bool awake) override;

 private:
  void release();

  QDBusConnection bus_;
  std::optional<uint> cookie_;
  bool asking_ = false;  // an Inhibit call is on its way
};

}  // namespace qm
