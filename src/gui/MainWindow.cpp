#include "gui/MainWindow.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "base/Localization.h"
#include "ui/Theme.h"

namespace qm {

MainWindow::MainWindow(AppContext& ctx, const ScreenRegistry& registry) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Quillmark"));
  setFixedSize(kWidth, kHeight);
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
  launch->setGeometry(0, 0, kWidth, kHeight);
  launch->setAutoFillBackground(true);
  connect(navigator_, &StackNavigator::stackChanged, launch, &QWidget::deleteLater);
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

void MainWindow::hideEvent(QHideEvent* event) {
  setBackground(true);
  QWidget::hideEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  if (!(windowState() & Qt::WindowMinimized)) setBackground(false);
  QWidget::showEvent(event);
}

void MainWindow::bringToFront() {
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void MainWindow::simulateMinimize() { setBackground(true); }
void MainWindow::simulateRestore() { setBackground(false); }

}  // namespace qm
