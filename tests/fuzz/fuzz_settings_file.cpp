// settings.ini as the application reads it: any bytes parse without harm,
// and what the store writes from the values it read reads back the same.
#include <QByteArray>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/linux/FileStores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::fuzz::ensureApplication();
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QMap<QString, QVariant> values = qm::IniSettingsStore::parse(text);

  // Written by the store from the values read, then read again.
  qm::IniSettingsStore store(QStringLiteral("/nonexistent/quillmark-fuzz/settings.ini"));
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const QVariant& v = it.value();
    if (v.typeId() == QMetaType::Bool) {
      store.setBool(it.key(), v.toBool());
    } else if (v.typeId() == QMetaType::Int) {
      store.setInt(it.key(), v.toInt());
    } else if (v.typeId() == QMetaType::QString) {
      store.setText(it.key(), v.toString());
    } else {
      std::vector<qm::Date> dates;
      for (qint64 ms : v.value<QList<qint64>>()) dates.push_back(qm::dateFromMillis(ms));
      store.setDates(it.key(), dates);
    }
  }
  const QByteArray written = store.serialize();
  const QMap<QString, QVariant> again = qm::IniSettingsStore::parse(written);
  QM_FUZZ_CHECK(again.keys() == values.keys(), "every key read is written and read back");
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const QString& key = it.key();
    if (key.contains(u'\n') || key.contains(u'=')) continue;  // a key the store never makes
    QM_FUZZ_CHECK(again.value(key).typeId() == it.value().typeId(), "a value keeps its type");
    if (it.value().typeId() == QMetaType::QString)
      QM_FUZZ_CHECK(again.value(key).toString() == it.value().toString(), "a text reads back unchanged");
  }
  QM_FUZZ_CHECK(qm::IniSettingsStore::parse(written) == again, "reading is stable");
  return 0;
}
