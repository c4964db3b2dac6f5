#include "ui/StackNavigator.h"

#include "ui/Screen.h"

namespace qm {

StackNavigator::StackNavigator(AppContext& ctx, const ScreenRegistry& registry, QWidget* parent)
    : QStackedWidget(parent), ctx_(ctx), registry_(registry) {
  setObjectName(QStringLiteral("navigationStack"));
}

StackNavigator::~StackNavigator() {
  if (ctx_.navigator == this) ctx_.navigator = nullptr;
}

void StackNavigator::clear() {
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
  if (prepare) prepare(s);
  pushScreen(s, animated);
  return s;
}

QWidget* StackNavigator::instantiate(const QString& identifier) { return registry_.create(identifier, ctx_); }

void StackNavigator::pushScreen(Screen* screen, bool) {
  Screen* previous = top();
  if (previous) previous->viewWillDisappear();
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
  QPointer<Screen> leaving = stack_.takeLast();
  Screen* uncovered = top();
  if (leaving) leaving->viewWillDisappear();
  if (uncovered) uncovered->viewWillAppear();
  if (uncovered) setCurrentWidget(uncovered);
  if (leaving) {
    removeWidget(leaving);
    leaving->viewDidDisappear();
    leaving->deleteLater();
  }
  if (uncovered) uncovered->viewDidAppear();
  emit stackChanged();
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
