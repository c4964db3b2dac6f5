#include "ui/AlertCenter.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "ui/StackNavigator.h"

namespace qm {

AlertCenter* AlertCenter::of(QWidget* widget) {
  QWidget* window = widget->window();
  auto* center = window->findChild<AlertCenter*>(QString(), Qt::FindDirectChildrenOnly);
  if (!center) center = new AlertCenter(window);
  center->watchStack();
  center->asker_ = widget;
  return center;
}

StackNavigator* AlertCenter::stack() const { return stack_; }

// The window's stack, looked for until it is found (an alert centre can be
// made before the stack), then watched.
void AlertCenter::watchStack() {
  // stack_ is a QPointer: should the stack be destroyed it reads null, and the next call searches
  // again and connects to the new one.
  if (stack_) return;
  stack_ = parentWidget()->findChild<StackNavigator*>();
  if (stack_) connect(stack_, &StackNavigator::stackChanged, this, &AlertCenter::stackChanged);
}

// An entry without an asker, or whose asker has been destroyed, waits as well while the stack is
// covered.
bool AlertCenter::mustWait(const Entry& entry) const {
  const StackNavigator* s = stack();
  if (!s || !s->isCovered() || entry.alert.showsOverLock) return false;
  // The lock's own alerts show; those of the window itself wait like the
  // screens' (an alert raised in the window's name may carry their news).
  return !entry.asker || s->placeOf(entry.asker) != StackNavigator::Place::cover;
}

// A destroyed asker makes only screen entries stale; an alert from outside the screens survives
// the loss of its widget.
bool AlertCenter::isStale(const Entry& entry) const {
  if (!entry.fromScreen) return false;
  const StackNavigator* s = stack();
  return !entry.asker || (s && s->placeOf(entry.asker) == StackNavigator::Place::gone);
}

void AlertCenter::stackChanged() {
  const StackNavigator* s = stack();
  if (s && s->isCovered()) {
    // What shows now and what waits to show, asked for below the lock,
    // goes under it, ahead of what already waits there.
    std::deque<Entry> stays;
    std::deque<Entry> under;
    // Both lists keep their order. With A from a screen and B from the cover queued, and C already
    // held, the queue becomes B and the held list A, C.
    for (Entry& entry : queue_) (mustWait(entry) ? under : stays).push_back(std::move(entry));
    if (under.empty()) {
      // The entries were moved out of the queue, so they must be put back even when nothing goes
      // under; the card on show stays as it is.
      queue_ = std::move(stays);
      return;
    }
    held_.insert(held_.begin(), std::make_move_iterator(under.begin()), std::make_move_iterator(under.end()));
    queue_ = std::move(stays);
    rebuild();
    return;
  }
  if (held_.empty()) return;
  // Going through enqueue() again also drops repeated notices, which present() adds to the held
  // list without comparing them.
  std::deque<Entry> waiting = std::exchange(held_, {});
  for (Entry& entry : waiting)
    if (!isStale(entry)) enqueue(std::move(entry));
}

namespace {

// An alert whose actions only close it.
bool isNotice(const Alert& a) {
  return std::none_of(a.actions.begin(), a.actions.end(),
                      [](const AlertAction& action) { return bool(action.handler); });
}

bool sameTexts(const Alert& a, const Alert& b) {
  if (a.title != b.title || a.message != b.message || a.actions.size() != b.actions.size()) return false;
  for (qsizetype i = 0; i < a.actions.size(); ++i)
    if (a.actions[i].title != b.actions[i].title) return false;
  return true;
}

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  // Titles and messages often come from outside (the service's message).
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

AlertCenter::AlertCenter(QWidget* window) : Overlay(window) {
  setObjectName(QStringLiteral("AlertCenter"));
  setTakesKeyboard(true);
  hide();
}

void AlertCenter::present(Alert alert) {
  // Taking the asker clears it, so a later present() without a new of() does not inherit this one.
  Entry entry{std::move(alert), std::exchange(asker_, nullptr), false};
  // Without a button the card would offer nothing to tap and would block the queue behind it.
  if (entry.alert.actions.isEmpty()) entry.alert.actions.append({QStringLiteral("Ok"), AlertActionStyle::Default, {}});
  if (const StackNavigator* s = stack(); s && entry.asker) {
    const StackNavigator::Place place = s->placeOf(entry.asker);
    entry.fromScreen = place != StackNavigator::Place::outside;
    // A screen that has already left asks for nothing.
    if (place == StackNavigator::Place::gone) return;
  }
  if (mustWait(entry)) {
    held_.push_back(std::move(entry));
    return;
  }
  enqueue(std::move(entry));
}

void AlertCenter::enqueue(Entry entry) {
  const Alert& alert = entry.alert;
  if (isNotice(alert) && std::any_of(queue_.begin(), queue_.end(), [&](const Entry& queued) {
        return isNotice(queued.alert) && sameTexts(queued.alert, alert);
      }))
    return;
  queue_.push_back(std::move(entry));
  // In a longer queue the front is already on the card; the new entry is drawn once those before
  // it are closed.
  if (queue_.size() == 1) rebuild();
}

bool AlertCenter::tap(const QString& title) {
  if (queue_.empty()) return false;
  const Alert& a = queue_.front().alert;
  for (const AlertAction& action : a.actions) {
    if (action.title != title) continue;
    // Copied because pop_front() destroys the alert that owns it. The handler runs after queue and
    // card are up to date, so it can itself present another alert.
    std::function<void()> handler = action.handler;
    queue_.pop_front();
    rebuild();
    if (handler) handler();
    return true;
  }
  return false;
}

void AlertCenter::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !queue_.empty() && !event->isAutoRepeat()) {
    const QList<AlertAction>& actions = queue_.front().alert.actions;
    const auto cancel = std::find_if(actions.begin(), actions.end(), [](const AlertAction& a) {
      return a.cancels || a.style == AlertActionStyle::Cancel;
    });
    if (cancel != actions.end()) {
      tap(cancel->title);
    } else if (actions.size() == 1) {
      tap(actions.front().title);
    }
    event->accept();
    return;
  }
  Overlay::keyPressEvent(event);
}

void AlertCenter::rebuild() {
  delete card_;
  card_ = nullptr;
  if (queue_.empty()) {
    hide();
    return;
  }
  const Alert& a = queue_.front().alert;
  card_ = new QWidget(this);
  card_->setObjectName(QStringLiteral("alertCard"));
  card_->setAttribute(Qt::WA_StyledBackground, true);
  auto* layout = new QVBoxLayout(card_);
  layout->setContentsMargins(20, 22, 20, 14);
  layout->setSpacing(8);
  if (!a.title.isEmpty()) layout->addWidget(plainLabel(a.title, QStringLiteral("alertTitle"), card_));
  if (!a.message.isEmpty()) layout->addWidget(plainLabel(a.message, QStringLiteral("alertMessage"), card_));
  layout->addSpacing(8);
  QBoxLayout* buttons =
      a.actions.size() == 2 ? static_cast<QBoxLayout*>(new QHBoxLayout) : static_cast<QBoxLayout*>(new QVBoxLayout);
  buttons->setSpacing(8);
  for (const AlertAction& action : a.actions) {
    auto* b = new QPushButton(action.title, card_);
    b->setAccessibleName(action.title);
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
  // Leaves 60 pixels beside the card, within 220 to 300: a width of 320 gives 260, 500 gives 300
  // and 250 gives 220.
  const int w = qMin(300, qMax(220, width() - 60));
  card_->setFixedWidth(w);
  // Wrapped texts take the lines they need at this width (a size hint
  // counts them at the label's own preferred width).
  const int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : layout->totalSizeHint().height();
  // The cap gives way to the layout's minimum: at height 400 the card is at most 360 tall unless
  // its minimum is larger.
  card_->setFixedHeight(qMin(h, qMax(height() - 40, layout->totalMinimumSize().height())));
  card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
  showInFront();
  card_->show();
  takeFocus();
}

}  // namespace qm
