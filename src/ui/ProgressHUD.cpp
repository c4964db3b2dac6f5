#include "ui/ProgressHUD.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include "ui/Theme.h"

namespace qm {

ProgressHUD::ProgressHUD(QWidget* root, Scheduler& scheduler) : Overlay(root), scheduler_(scheduler) {
  setObjectName(QStringLiteral("progressHUD"));
  setShade(Theme::color(u"shadeLight"));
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
  hide();
}

void ProgressHUD::setText(const QString& text) { label_->setText(text); }
QString ProgressHUD::text() const { return label_->text(); }

void ProgressHUD::showInRoot() {
  dismissTimer_.stop();
  shown_ = true;
  showInFront();
}

void ProgressHUD::dismiss() {
  dismissTimer_.stop();
  shown_ = false;
  hide();
}

void ProgressHUD::dismissAfter(double seconds) {
  dismissTimer_.start(scheduler_, seconds, false, [this] { dismiss(); });
}

}  // namespace qm
