#include "ui/ProgressHUD.h"

#include <QEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qm {

ProgressHUD::ProgressHUD(QWidget* root, Scheduler& scheduler) : QWidget(root), scheduler_(scheduler) {
  setObjectName(QStringLiteral("progressHUD"));
  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("hudCard"));
  card->setAttribute(Qt::WA_StyledBackground, true);
  card->setFixedSize(140, 100);
  auto* l = new QVBoxLayout(card);
  l->setContentsMargins(16, 18, 16, 14);
  auto* bar = new QProgressBar(card);
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  label_ = new QLabel(card);
  label_->setObjectName(QStringLiteral("hudText"));
  label_->setAlignment(Qt::AlignCenter);
  l->addWidget(bar);
  l->addWidget(label_);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(card, 0, Qt::AlignCenter);
  root->installEventFilter(this);
  hide();
}

void ProgressHUD::setText(const QString& text) { label_->setText(text); }
QString ProgressHUD::text() const { return label_->text(); }

void ProgressHUD::showInRoot() {
  dismissTimer_.stop();
  shown_ = true;
  setGeometry(parentWidget()->rect());
  show();
  raise();
}

void ProgressHUD::dismiss() {
  dismissTimer_.stop();
  shown_ = false;
  hide();
}

void ProgressHUD::dismissAfter(double seconds) {
  dismissTimer_.start(scheduler_, seconds, false, [this] { dismiss(); });
}

bool ProgressHUD::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void ProgressHUD::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 90));
}

}  // namespace qm
