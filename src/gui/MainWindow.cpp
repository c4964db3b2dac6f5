#include "gui/MainWindow.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace qm {

MainWindow::MainWindow(AppContext& ctx, const ScreenRegistry& registry) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Quillmark"));
  setFixedSize(kWidth, kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  navigator_ = new StackNavigator(ctx, registry, this);
  layout->addWidget(navigator_);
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

void MainWindow::simulateMinimize() { setBackground(true); }
void MainWindow::simulateRestore() { setBackground(false); }

}  // namespace qm
