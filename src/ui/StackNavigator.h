#pragma once
// The navigation stack of the window: screens pushed by identifier, popped
// from the top; each screen's lifecycle runs as it is shown and hidden.
// A covering screen (the lock) stays on top until it leaves by itself:
// screens pushed meanwhile wait below it.
#include <QHash>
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
  void pop(QWidget* screen, bool animated) override;
  void popToRoot(bool animated) override;
  void makeKeyAndVisible() override;

  // Pushes a screen made by the caller (it takes ownership).
  void pushScreen(Screen* screen, bool animated);
  Screen* top() const;
  QList<Screen*> screens() const;
  QStringList identifiers() const;
  std::optional<QList<QWidget*>> screensAbove(const QObject* screen) const override;
  bool isCovered() const override { return coverIndex() >= 0; }
  // Where a widget is: in a covering screen, in another screen of the
  // stack, in a screen that has left the stack (popped or discarded, not
  // yet deleted), or outside every screen (the window's own parts).
  enum class Place { cover, screen, gone, outside };
  Place placeOf(const QWidget* widget) const;

 signals:
  void stackChanged();

 private:
  void clear();
  // Index of the lowest covering screen, or -1.
  qsizetype coverIndex() const;
  void popTop();
  QWidget* keyboardIn(const Screen* screen) const;
  // Takes the screen at `index` (below the top) out without showing anything.
  void removeBelowTop(qsizetype index);

  AppContext& ctx_;
  const ScreenRegistry& registry_;
  QList<QPointer<Screen>> stack_;
  // The control each covered screen had the keyboard on, given back when
  // the screen is uncovered (Back lands on the row that was opened).
  QHash<const QObject*, QPointer<QWidget>> keyboardWhenCovered_;
};

}  // namespace qm
