#include "gui/ReadyMarker.h"

#include <QEvent>

#include "contacts/HomeViewController.h"
#include "contacts/OnboardingPager.h"
#include "contacts/UserList_TableViewCell.h"
#include "ui/ProgressHUD.h"

namespace qm {

QString homeShows(const QWidget& window) {
  auto* home = window.findChild<HomeViewController*>();
  if (!home || !home->isVisible() || home->progress().isShown()) return {};
  const auto shown = [home](const char* name) {
    const auto* w = home->findChild<QWidget*>(QLatin1String(name));
    return w && w->isVisible();
  };
  if (const QWidget* row = home->cellAt(0); row && row->isVisible()) return QStringLiteral("contact rows");
  if (shown("UserAddInfo_view")) return QStringLiteral("the add hint");
  if (shown("Connect_popup_View")) return QStringLiteral("the connect prompt");
  if (shown("Connect_View")) return QStringLiteral("the not-connected banner");
  return {};
}

void ReadyMarker::start(std::function<void(int, const QString&)> done) {
  done_ = std::move(done);
  started_ = scheduler_.now();
  if (window_) window_->installEventFilter(this);
  timer_.start(scheduler_, kPatienceSeconds, false, [this] { giveUp(); });
  check();
}

bool ReadyMarker::eventFilter(QObject* watched, QEvent* event) {
  // Every repaint of the window's widgets begins with this event on the
  // window: what it is about to paint is what the frame shows.
  if (watched == window_ && event->type() == QEvent::UpdateRequest) check();
  return false;
}

void ReadyMarker::check() {
  if (!done_) return;
  const QString shows = window_ ? homeShows(*window_) : QString();
  if (shows.isEmpty()) return;
  timer_.stop();
  if (window_) window_->removeEventFilter(this);
  const double waited = std::chrono::duration<double>(scheduler_.now() - started_).count();
  std::exchange(done_, {})(0, QStringLiteral("ready after %1 ms: %2").arg(qRound(waited * 1000)).arg(shows));
}

void ReadyMarker::giveUp() {
  if (!done_) return;
  if (window_) window_->removeEventFilter(this);
  auto* home = window_ ? window_->findChild<HomeViewController*>() : nullptr;
  QString why = QStringLiteral("the contact list shows neither rows nor a hint, banner or prompt");
  if (!home)
    why = QStringLiteral("no contact list");
  else if (home->pager() && home->pager()->isVisible())
    why = QStringLiteral("the onboarding pages cover the contact list");
  else if (!home->isVisible())
    why = QStringLiteral("the contact list is covered");
  else if (home->progress().isShown())
    why = QStringLiteral("the contact list is still loading");
  std::exchange(done_, {})(1, QStringLiteral("not ready after %1 s: %2").arg(kPatienceSeconds).arg(why));
}

}  // namespace qm
