#pragma once
// In-process notifications by name, as the screens post and observe them.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace qm {

struct Notification {
  QString name;
  const void* object = nullptr;
  QVariantMap userInfo;
};

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  void addObserver(const void* observer, const QString& name, Handler handler);
  // Removes every registration of `observer` (all names).
  void removeObserver(const void* observer);
  void removeObserver(const void* observer, const QString& name);
  // Calls the handlers registered for `name`, in registration order, on the
  // calling (main) thread. A handler may add or remove observers.
  void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});

  int observerCount(const QString& name) const;

 private:
  struct Entry {
    quint64 serial;
    const void* observer;
    QString name;
    Handler handler;
  };
  std::vector<Entry> entries_;
  quint64 nextSerial_ = 1;
};

}  // namespace qm
