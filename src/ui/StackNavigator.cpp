#include "ui/StackNavigator.h"

#include <algorithm>

#include "ui/Overlay.h"
#include "ui/Screen.h"

namespace qm {

StackNavigator::StackNavigator(AppContext& ctx, const ScreenRegistry& registry, QWidget* parent)
    : QStackedWidget(parent), ctx_(ctx), registry_(registry) {
  setObjectName(QStringLiteral("navigationStack"));
}

StackNavigator::~StackNavigator() {
  // Another navigator may have been registered in the context since, and its pointer must stay.
  if (ctx_.navigator == this) ctx_.navigator = nullptr;
}

void StackNavigator::clear() {
  keyboardWhenCovered_.clear();
  while (!stack_.isEmpty()) {
    QPointer<Screen> s = stack_.takeLast();
    if (!s) continue;
    if (s == currentWidget()) s->viewWillDisappear();
    removeWidget(s);
    s->viewDidDisappear();
    s->deleteLater();
  }
}

void StackNavigator::showInitial() {
  clear();
  if (Screen* root = registry_.create(registry_.initial, ctx_)) pushScreen(root, false);
}

QWidget* StackNavigator::push(const QString& identifier, bool animated, const Prepare& prepare) {
  Screen* s = registry_.create(identifier, ctx_);
  if (!s) {
    qWarning("no screen registered as %s", qPrintable(identifier));
    return nullptr;
  }
  // Runs before the push, so that viewDidLoad() already sees what the caller set on the screen.
  if (prepare) prepare(s);
  pushScreen(s, animated);
  return s;
}

QWidget* StackNavigator::instantiate(const QString& identifier) { return registry_.create(identifier, ctx_); }

// The lowest covering screen, or -1; screens that a cover opened lie above this index.
qsizetype StackNavigator::coverIndex() const {
  for (qsizetype i = 0; i < stack_.size(); ++i)
    if (stack_[i] && stack_[i]->coversStack()) return i;
  return -1;
}

std::optional<QList<QWidget*>> StackNavigator::screensAbove(const QObject* screen) const {
  const auto at =
      std::find_if(stack_.begin(), stack_.end(), [screen](const QPointer<Screen>& s) { return s == screen; });
  // No value means the screen is not in the stack, while an empty list means it is the top one. A
  // null argument is refused because it would match the entry of a destroyed screen.
  if (!screen || at == stack_.end()) return std::nullopt;
  QList<QWidget*> above;
  for (auto it = std::next(at); it != stack_.end(); ++it)
    if (*it) above.append(*it);
  return above;
}

StackNavigator::Place StackNavigator::placeOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w == this) return Place::screen;  // the stack itself, under every screen
    // Climbs until `w` is a direct child of the stack. A removed screen remains such a child until
    // its deferred deletion, which is how Place::gone arises.
    if (w->parentWidget() != this) continue;
    // A screen of the stack's own: one it holds, or one that has left.
    if (!holds(w)) return Place::gone;
    const auto* screen = qobject_cast<const Screen*>(w);
    return screen && screen->coversStack() ? Place::cover : Place::screen;
  }
  return Place::outside;
}

// The control of `screen` that has the keyboard, or would have it back
// when the overlay that holds it now goes.
QWidget* StackNavigator::keyboardIn(const Screen* screen) const {
  QWidget* focus = window()->focusWidget();
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (auto* overlay = qobject_cast<Overlay*>(w); overlay && overlay->takesKeyboard()) {
      focus = overlay->focusToGiveBack();
      break;
    }
  return focus && screen->isAncestorOf(focus) ? focus : nullptr;
}

void StackNavigator::pushScreen(Screen* screen, bool) {
  if (const qsizetype cover = coverIndex(); cover >= 0 && !screen->coversStack()) {
    // It waits under the cover and shows when the cover leaves.
    stack_.insert(cover, screen);
    addWidget(screen);
    screen->loadIfNeeded();
    setCurrentWidget(top());
    emit stackChanged();
    return;
  }
  Screen* previous = top();
  if (previous) {
    keyboardWhenCovered_.insert(previous, keyboardIn(previous));
    previous->viewWillDisappear();
  }
  stack_.append(screen);
  addWidget(screen);
  screen->loadIfNeeded();
  screen->viewWillAppear();
  setCurrentWidget(screen);
  if (previous) previous->viewDidDisappear();
  screen->viewDidAppear();
  emit stackChanged();
}

void StackNavigator::pop(bool) {
  if (stack_.size() <= 1) return;
  if (Screen* t = top(); t && t->coversStack()) return;  // it leaves by itself
  popTop();
}

void StackNavigator::popTop() {
  QPointer<Screen> leaving = stack_.takeLast();
  keyboardWhenCovered_.remove(leaving);
  Screen* uncovered = top();
  if (leaving) leaving->viewWillDisappear();
  if (uncovered) uncovered->viewWillAppear();
  if (uncovered) setCurrentWidget(uncovered);
  if (leaving) {
    removeWidget(leaving);
    leaving->viewDidDisappear();
    leaving->deleteLater();
  }
  if (uncovered) {
    uncovered->viewDidAppear();
    if (QPointer<QWidget> had = keyboardWhenCovered_.take(uncovered)) uncovered->focusFirstField(had);
  }
  emit stackChanged();
}

void StackNavigator::pop(QWidget* screen, bool animated) {
  const qsizetype index = stack_.indexOf(qobject_cast<Screen*>(screen));
  // Covers both a widget that is not in the stack (-1) and the root (0), which stays.
  if (index <= 0) return;
  if (index < stack_.size() - 1) return removeBelowTop(index);
  // The top one: as pop, but a covering screen may take itself away.
  (void)animated;
  popTop();
}

void StackNavigator::removeBelowTop(qsizetype index) {
  QPointer<Screen> gone = stack_.takeAt(index);
  keyboardWhenCovered_.remove(gone);
  if (gone) {
    removeWidget(gone);
    gone->deleteLater();
  }
  emit stackChanged();
}

void StackNavigator::popToRoot(bool animated) {
  const qsizetype cover = coverIndex();
  if (cover < 0) {
    while (stack_.size() > 1) pop(animated);
    return;
  }
  // Keeps the root, the cover and what lies above it: [root, a, b, lock] loses b, then a. Going
  // downwards keeps the remaining indices valid.
  for (qsizetype i = cover - 1; i >= 1; --i) removeBelowTop(i);
}

void StackNavigator::makeKeyAndVisible() {
  QWidget* w = window();
  w->show();
  w->raise();
  w->activateWindow();
}

Screen* StackNavigator::top() const {
  for (auto it = stack_.crbegin(); it != stack_.crend(); ++it)
    if (*it) return *it;
  return nullptr;
}

QList<Screen*> StackNavigator::screens() const {
  QList<Screen*> out;
  for (const auto& s : stack_)
    if (s) out.append(s);
  return out;
}

QStringList StackNavigator::identifiers() const {
  QStringList out;
  for (Screen* s : screens()) out.append(s->identifier());
  return out;
}

}  // namespace qm
