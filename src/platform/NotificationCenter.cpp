/*
 * Keeps registrations in one vector in the order they were added, and post runs the matching
 * handlers synchronously, finding each by its serial because handlers may change the vector
 * meanwhile.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace qm {

void NotificationCenter::addObserver(const void* observer, const QString& name, Handler handler) {
  // Nothing is deduplicated: registering the same observer and name twice makes one post run both
  // handlers.
  entries_.push_back({nextSerial_++, observer, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* observer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const QString& name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.observer == observer && e.name == name; });
}

void NotificationCenter::post(const QString& name, const void* object, const QVariantMap& userInfo) {
  const Notification n{name, object, userInfo};
  // Collected before any handler runs, since adding or removing observers would invalidate
  // iterators into entries_; an observer added by a handler is not called by this post.
  std::vector<quint64> due;
  for (const auto& e : entries_)
    if (e.name == name) due.push_back(e.serial);
  for (quint64 serial : due) {
    // Look the entry up again: an earlier handler may have removed it.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.serial == serial; });
    if (it == entries_.end()) continue;
    Handler h = it->handler;  // the handler may remove itself while running
    h(n);
  }
}

int NotificationCenter::observerCount(const QString& name) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}

}  // namespace qm
