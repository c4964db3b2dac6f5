#pragma once
// Screen identifiers → factories: the application's "main interface file".
#include <QMap>
#include <QStringList>
#include <functional>

namespace qm {

class AppContext;
class Screen;

class ScreenRegistry {
 public:
  using Factory = std::function<Screen*(AppContext&)>;

  void add(const QString& identifier, Factory factory) { factories_.insert(identifier, std::move(factory)); }
  bool contains(const QString& identifier) const { return factories_.contains(identifier); }
  QStringList identifiers() const { return factories_.keys(); }
  // A new screen named `identifier` (its objectName), or nullptr.
  Screen* create(const QString& identifier, AppContext& ctx) const;

  // The identifier of the initial screen (the root of the stack).
  QString initial;

 private:
  QMap<QString, Factory> factories_;
};

}  // namespace qm
