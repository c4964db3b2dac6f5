#include "ui/AlertCenter.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace qm {

AlertCenter* AlertCenter::of(QWidget* widget) {
  QWidget* window = widget->window();
  if (auto* existing = window->findChild<AlertCenter*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
  return new AlertCenter(window);
}

AlertCenter::AlertCenter(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("AlertCenter"));
  setAttribute(Qt::WA_StyledBackground, false);
  window->installEventFilter(this);
  setGeometry(window->rect());
  hide();
}

bool AlertCenter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void AlertCenter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 150));
}

void AlertCenter::present(Alert alert) {
  if (alert.actions.isEmpty()) alert.actions.append({QStringLiteral("Ok"), AlertActionStyle::Default, {}});
  queue_.push_back(std::move(alert));
  if (queue_.size() == 1) rebuild();
}

bool AlertCenter::tap(const QString& title) {
  if (queue_.empty()) return false;
  const Alert& a = queue_.front();
  for (const AlertAction& action : a.actions) {
    if (action.title != title) continue;
    std::function<void()> handler = action.handler;
    queue_.pop_front();
    rebuild();
    if (handler) handler();
    return true;
  }
  return false;
}

void AlertCenter::rebuild() {
  delete card_;
  card_ = nullptr;
  if (queue_.empty()) {
    hide();
    return;
  }
  const Alert& a = queue_.front();
  card_ = new QWidget(this);
  card_->setObjectName(QStringLiteral("alertCard"));
  card_->setAttribute(Qt::WA_StyledBackground, true);
  auto* layout = new QVBoxLayout(card_);
  layout->setContentsMargins(20, 22, 20, 14);
  layout->setSpacing(8);
  if (!a.title.isEmpty()) {
    auto* t = new QLabel(a.title, card_);
    t->setObjectName(QStringLiteral("alertTitle"));
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignCenter);
    layout->addWidget(t);
  }
  if (!a.message.isEmpty()) {
    auto* m = new QLabel(a.message, card_);
    m->setObjectName(QStringLiteral("alertMessage"));
    m->setWordWrap(true);
    m->setAlignment(Qt::AlignCenter);
    layout->addWidget(m);
  }
  layout->addSpacing(8);
  QBoxLayout* buttons = a.actions.size() == 2 ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                              : static_cast<QBoxLayout*>(new QVBoxLayout);
  buttons->setSpacing(8);
  for (const AlertAction& action : a.actions) {
    auto* b = new QPushButton(action.title, card_);
    b->setObjectName(action.style == AlertActionStyle::Destructive ? QStringLiteral("alertDestructive")
                     : action.style == AlertActionStyle::Cancel    ? QStringLiteral("alertCancel")
                                                                   : QStringLiteral("alertDefault"));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    const QString title = action.title;
    connect(b, &QPushButton::clicked, this, [this, title] { tap(title); });
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  const int w = qMin(300, qMax(220, width() - 60));
  card_->setFixedWidth(w);
  card_->adjustSize();
  card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
  setGeometry(parentWidget()->rect());
  show();
  raise();
  card_->show();
}

}  // namespace qm
