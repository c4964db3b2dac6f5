#include "gui/MainWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "app/AppContext.h"
#include "app/UserDefaultsKeys.h"
#include "base/Localization.h"
#include "gui/WebEngineLoader.h"
#include "ui/FocusRing.h"
#include "ui/ReturnPressesButtons.h"
#include "ui/Theme.h"

namespace qm {

QSize MainWindow::fittingSize(QSize wanted, QSize available) {
  if (wanted.width() <= 0 || wanted.height() <= 0) wanted = QSize(kWidth, kHeight);
  const QSize room(available.width(), available.height() - kFrameAllowance);
  return wanted.boundedTo(kMaximumSize).boundedTo(room).expandedTo(kMinimumSize);
}

MainWindow::MainWindow(AppContext& ctx, const ScreenRegistry& registry) : ctx_(ctx) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Quillmark"));
  setMinimumSize(kMinimumSize);
  setMaximumSize(kMaximumSize);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen ? screen->availableGeometry().size() : QSize(kWidth, kHeight + kFrameAllowance);
  resize(fittingSize(
      {ctx_.settings.getInt(UserDefaultsKeys::WindowWidth), ctx_.settings.getInt(UserDefaultsKeys::WindowHeight)},
      available));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  navigator_ = new StackNavigator(ctx, registry, this);
  layout->addWidget(navigator_);

  // The launch screen covers the window until the first screen is shown.
  auto* launch = new QLabel(this);
  launch->setObjectName(QStringLiteral("launchScreen"));
  launch->setAlignment(Qt::AlignCenter);
  launch->setText(QStringLiteral("<div style='font-size:34px;font-weight:600;color:%1'>Quillmark</div>"
                                 "<div style='font-size:14px;color:%2;margin-top:8px'>"
                                 "&#9679;&nbsp;%3</div>")
                      .arg(Theme::color(u"text").name(), Theme::color(u"accent").name(),
                           Tr::L("online, at a glance").toHtmlEscaped()));
  launch->setGeometry(rect());
  launch->setAutoFillBackground(true);
  launch_ = launch;
  connect(navigator_, &StackNavigator::stackChanged, launch, &QWidget::deleteLater);
  FocusRing::install(this);
  ReturnPressesButtons::install(this);
  // Before the window is first shown: the help pages' engine draws in it.
  prepareForWebViews(this);
}

void MainWindow::setBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  if (background && onEnterBackground) onEnterBackground();
  if (!background && onEnterForeground) onEnterForeground();
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) setBackground(windowState() & Qt::WindowMinimized);
  QWidget::changeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  if (launch_) launch_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

void MainWindow::rememberSize() {
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  if (ctx_.settings.getInt(UserDefaultsKeys::WindowWidth) == width() &&
      ctx_.settings.getInt(UserDefaultsKeys::WindowHeight) == height())
    return;
  ctx_.settings.setInt(UserDefaultsKeys::WindowWidth, width());
  ctx_.settings.setInt(UserDefaultsKeys::WindowHeight, height());
  ctx_.settings.flush();
}

void MainWindow::hideEvent(QHideEvent* event) {
  rememberSize();
  setBackground(true);
  QWidget::hideEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  if (!(windowState() & Qt::WindowMinimized)) setBackground(false);
  QWidget::showEvent(event);
}

void MainWindow::bringToFront() {
  // Under X a minimised window is mapped again only by showing it in a
  // state without "minimised"; raising or activating alone leaves it
  // iconified. A maximised one stays maximised.
  if (isMinimized() || !isVisible()) {
    if (windowState() & Qt::WindowMaximized)
      showMaximized();
    else
      showNormal();
  }
  raise();
  activateWindow();
  // The window manager hears the request as the application's own.
  if (QWindow* handle = windowHandle()) handle->requestActivate();
}

void MainWindow::simulateMinimize() { setBackground(true); }
void MainWindow::simulateRestore() { setBackground(false); }

}  // namespace qm
