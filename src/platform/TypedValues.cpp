/*
 * Checks the stored type id before reading a value, so nothing is converted: the text "1" read
 * through getInt gives 0. Dates are kept as a list of milliseconds and turned back on reading.
 */
#include "platform/TypedValues.h"

namespace qm {

bool TypedValues::getBool(const QString& key) const {
  const QVariant v = map.value(key);
  return v.typeId() == QMetaType::Bool && v.toBool();
}

int TypedValues::getInt(const QString& key) const {
  const QVariant v = map.value(key);
  return v.typeId() == QMetaType::Int ? v.toInt() : 0;
}

std::optional<QString> TypedValues::getText(const QString& key) const {
  const QVariant v = map.value(key);
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return v.toString();
}

std::optional<std::vector<Date>> TypedValues::getDates(const QString& key) const {
  const QVariant v = map.value(key);
  // A stored empty list passes this test and gives an empty vector, which differs from the nullopt
  // of an absent key.
  if (v.typeId() != qMetaTypeId<QList<qint64>>()) return std::nullopt;
  std::vector<Date> out;
  for (qint64 ms : v.value<QList<qint64>>()) out.push_back(dateFromMillis(ms));
  return out;
}

void TypedValues::setDates(const QString& key, const std::vector<Date>& value) {
  QList<qint64> ms;
  for (Date d : value) ms.append(millisOf(d));
  map.insert(key, QVariant::fromValue(ms));
}

}  // namespace qm
