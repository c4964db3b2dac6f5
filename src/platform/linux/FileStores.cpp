/*
 * Keeps settings, shared texts and secrets in files, each store working on a copy in memory that
 * is loaded when it is constructed. Settings are lines of key=value whose written form tells the
 * type; changes mark the store dirty and reach the disk at flush(). The other two stores share a
 * JSON map of texts: one collects changes until synchronize(), the other saves at every set. All
 * writing goes through a private folder and an atomic replacement.
 */
#include "platform/linux/FileStores.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/linux/AtomicFile.h"

namespace qm {
namespace {

// Line breaks must be escaped because parse() splits the file at newlines. The text a"b is written
// as "a\"b".
QString quote(const QString& s) {
  QString out = QStringLiteral("\"");
  for (QChar c : s) {
    if (c == u'"' || c == u'\\')
      out += u'\\', out += c;
    else if (c == u'\n')
      out += QLatin1String("\\n");
    else if (c == u'\r')
      out += QLatin1String("\\r");
    else
      out += c;
  }
  return out + u'"';
}

std::optional<QString> unquote(QStringView v) {
  if (v.size() < 2 || !v.startsWith(u'"') || !v.endsWith(u'"')) return std::nullopt;
  QString out;
  for (qsizetype i = 1; i + 1 < v.size(); ++i) {
    QChar c = v[i];
    if (c == u'\\') {
      // A backslash just before the closing quote would escape that quote and leave the text
      // without an end, so the value is refused.
      if (i + 2 >= v.size()) return std::nullopt;
      const QChar n = v[++i];
      // Apart from n and r, an escaped character stands for itself, which covers the quote and the
      // backslash.
      out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

IniSettingsStore::IniSettingsStore(QString path) : path_(std::move(path)) {
  QByteArray text;
  // A file that cannot be read leaves the map empty, so every key reads as absent.
  if (readWholeFile(path_, text)) values_.map = parse(text);
}

QMap<QString, QVariant> IniSettingsStore::parse(const QByteArray& text) {
  QMap<QString, QVariant> values;
  for (const QString& rawLine : QString::fromUtf8(text).split(u'\n')) {
    const QString line = rawLine.trimmed();
    // Section headings are skipped like comments: they do not qualify the keys below them.
    if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';') || line.startsWith(u'[')) continue;
    const qsizetype eq = line.indexOf(u'=');
    // Drops lines with no equals sign or with nothing before it. The first sign splits the line,
    // so a value may contain more of them.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    const QStringView v = QStringView(line).mid(eq + 1).trimmed();
    // Tried first, so "true" or "12" in quotes stays a text. If a key occurs twice, the later
    // valid line wins.
    if (auto s = unquote(v)) {
      values.insert(key, *s);
    } else if (v == u"true" || v == u"false") {
      values.insert(key, v == u"true");
    } else if (v.startsWith(u'[') && v.endsWith(u']')) {
      QList<qint64> dates;
      bool ok = true;
      const QStringView inner = v.mid(1, v.size() - 2).trimmed();
      if (!inner.isEmpty()) {
        for (QStringView item : inner.split(u',')) {
          auto d = parseServiceTimestamp(item.trimmed().toUtf8().toStdString());
          if (!d) {
            // One unreadable date drops the whole list rather than giving a shortened one. The
            // form [] is valid and gives an empty list.
            ok = false;
            break;
          }
          dates.append(millisOf(*d));
        }
      }
      if (ok) values.insert(key, QVariant::fromValue(dates));
    } else {
      bool ok = false;
      // A number outside the range of int fails here too and is left out, not cut down.
      const int n = v.toInt(&ok);
      if (ok) values.insert(key, n);
      // Anything else is not a value of any known type: left out, so it
      // reads as absent.
    }
  }
  return values;
}

QByteArray IniSettingsStore::serialize() const {
  QString out = QStringLiteral("# Quillmark settings. Texts are quoted; dates are UTC.\n[settings]\n");
  // The map is sorted by key, so the same values give the same bytes.
  for (auto it = values_.map.cbegin(); it != values_.map.cend(); ++it) {
    const QVariant& v = it.value();
    QString text;
    switch (v.typeId()) {
      case QMetaType::Bool:
        text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
      case QMetaType::Int:
        text = QString::number(v.toInt());
        break;
      case QMetaType::QString:
        text = quote(v.toString());
        break;
      // Lists of dates are the one remaining type the setters store.
      default: {
        QStringList items;
        for (qint64 ms : v.value<QList<qint64>>())
          items << QString::fromStdString(formatServiceTimestamp(dateFromMillis(ms)));
        text = u'[' + items.join(QLatin1String(", ")) + u']';
      }
    }
    out += it.key() + u'=' + text + u'\n';
  }
  return out.toUtf8();
}

bool IniSettingsStore::getBool(const QString& key) const { return values_.getBool(key); }
int IniSettingsStore::getInt(const QString& key) const { return values_.getInt(key); }
std::optional<QString> IniSettingsStore::getText(const QString& key) const { return values_.getText(key); }
std::optional<std::vector<Date>> IniSettingsStore::getDates(const QString& key) const { return values_.getDates(key); }
void IniSettingsStore::setBool(const QString& key, bool value) { values_.setBool(key, value), dirty_ = true; }
void IniSettingsStore::setInt(const QString& key, int value) { values_.setInt(key, value), dirty_ = true; }
void IniSettingsStore::setText(const QString& key, const QString& value) { values_.setText(key, value), dirty_ = true; }
void IniSettingsStore::setDates(const QString& key, const std::vector<Date>& value) {
  values_.setDates(key, value);
  dirty_ = true;
}

void IniSettingsStore::flush() {
  if (!dirty_) return;
  makePrivateDir(QFileInfo(path_).absolutePath());
  // A failed write leaves the store dirty, so the next flush() tries again.
  if (writeFileAtomically(path_, serialize(), 0600)) dirty_ = false;
}

QMap<QString, QString> JsonFileMap::load() const {
  QMap<QString, QString> out;
  QByteArray text;
  if (!readWholeFile(path_, text)) return out;
  // Text that is not valid JSON gives an empty object, and so an empty map.
  const QJsonObject o = QJsonDocument::fromJson(text).object();
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it.value().isString()) out.insert(it.key(), it.value().toString());
  return out;
}

bool JsonFileMap::save(const QMap<QString, QString>& values) const {
  QJsonObject o;
  for (auto it = values.cbegin(); it != values.cend(); ++it) o.insert(it.key(), it.value());
  makePrivateDir(QFileInfo(path_).absolutePath());
  return writeFileAtomically(path_, QJsonDocument(o).toJson(), mode_);
}

FileCloudStore::FileCloudStore(QString path) : file_(std::move(path), 0600), values_(file_.load()) {}

std::optional<QString> FileCloudStore::getText(const QString& key) const { return valueOf(values_, key); }

void FileCloudStore::setText(const QString& key, const QString& value) {
  values_.insert(key, value);
  // Remembered apart from values_, so that synchronize() can tell this process's changes from what
  // it merely loaded.
  pending_.insert(key, value);
}

void FileCloudStore::synchronize() {
  // The file is read again and only pending changes are laid over it. If the file now has a=2, b=5
  // and a=3 is pending, the result is a=3, b=5, so keys changed elsewhere are kept.
  QMap<QString, QString> merged = file_.load();
  for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) merged.insert(it.key(), it.value());
  // Changes stay pending when the save fails and are merged again at the next call.
  if (!pending_.isEmpty() && file_.save(merged)) pending_.clear();
  values_ = merged;
}

FileSecretStore::FileSecretStore(QString path) : file_(std::move(path), 0600), values_(file_.load()) {}

std::optional<QString> FileSecretStore::get(const QString& key) const { return valueOf(values_, key); }

void FileSecretStore::set(const QString& key, const QString& value) {
  values_.insert(key, value);
  // Writes the whole map at once, with no flush to wait for.
  file_.save(values_);
}

}  // namespace qm
