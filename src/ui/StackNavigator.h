#pragma once
// The navigation stack of the window: screens pushed by identifier, popped
// from the top; each screen's lifecycle runs as it is shown and hidden.
#include <QList>
#include <QPointer>
#include <QStackedWidget>

#include "platform/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace qm {

class Screen;

class StackNavigator final : public QStackedWidget, public Navigator {
  Q_OBJECT
 public:
  StackNavigator(AppContext& ctx, const ScreenRegistry& registry, QWidget* parent = nullptr);
  ~StackNavigator() override;

  void showInitial() override;
  QWidget* push(const QString& identifier, bool animated, const Prepare& prepare) override;
  using Navigator::push;
  QWidget* instantiate(const QString& identifier) override;
  void pop(bool animated) override;
  void makeKeyAndVisible() override;

  // Pushes a screen made by the caller (it takes ownership).
  void pushScreen(Screen* screen, bool animated);
  Screen* top() const;
  QList<Screen*> screens() const;
  QStringList identifiers() const;

 signals:
  void stackChanged();

 private:
  void clear();

  AppContext& ctx_;
  const ScreenRegistry& registry_;
  QList<QPointer<Screen>> stack_;
};

}  // namespace qm
