#pragma once
// `quillmark --exit-when-ready`: the moment the contact list shows what the
// user came for (its contact rows, the add hint, the not-connected banner
// or the connect prompt), for start-up measurements. It is looked at as each
// frame of the window is about to be painted, so the moment is the frame
// that shows it, not the next turn of a polling timer.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/Scheduler.h"

namespace qm {

// What the contact list in `window` shows a user now ("contact rows", "the
// add hint", "the not-connected banner", "the connect prompt"); empty while
// it shows none of these (not there yet, covered, or loading).
QString homeShows(const QWidget& window);

class ReadyMarker final : public QObject {
 public:
  static constexpr double kPatienceSeconds = 30.0;

  ReadyMarker(Scheduler& scheduler, QWidget& window) : scheduler_(scheduler), window_(&window) {}
  // Calls `done` once: 0 and what shows when ready, or 1 and a one-line
  // reason after kPatienceSeconds.
  void start(std::function<void(int status, const QString& line)> done);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void check();
  void giveUp();

  Scheduler& scheduler_;
  QPointer<QWidget> window_;
  std::function<void(int, const QString&)> done_;
  Date started_{};
  ScopedTimer timer_;
};

}  // namespace qm
