#pragma once
// Settings values that keep their type: booleans, integers, texts and lists
// of dates. A read of another type than the one stored gives the absent value.
#include <QMap>
#include <QVariant>

#include "platform/KeyValueStores.h"

namespace qm {

class TypedValues {
 public:
  bool getBool(const QString& key) const;
  int getInt(const QString& key) const;
  std::optional<QString> getText(const QString& key) const;
  std::optional<std::vector<Date>> getDates(const QString& key) const;
  void setBool(const QString& key, bool value) { map.insert(key, value); }
  void setInt(const QString& key, int value) { map.insert(key, value); }
  void setText(const QString& key, const QString& value) { map.insert(key, value); }
  void setDates(const QString& key, const std::vector<Date>& value);

  // bool, int, QString or QList<qint64> (epoch milliseconds) by key.
  QMap<QString, QVariant> map;
};

}  // namespace qm
