#pragma once
// Lenient reading of service replies: an unparsable body reads as an empty
// value, so every member reads as absent.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace qm {

class JsonReply {
 public:
  JsonReply();
  explicit JsonReply(QByteArrayView body);
  // Keeps the body (shared, not copied) for the strict decoders.
  explicit JsonReply(const QByteArray& body);
  ~JsonReply();
  JsonReply(JsonReply&&) noexcept;
  JsonReply& operator=(JsonReply&&) noexcept;

  // "Read as text": a string unchanged, a number as its decimal text, a
  // boolean as "true"/"false", anything else (absent, null, object, array)
  // as the empty text. The path walks nested objects.
  QString text(std::initializer_list<std::string_view> path) const;
  QString text(std::string_view member) const { return text({member}); }

  // "JSON text form": like text() for strings, numbers and booleans, but
  // "null" when the member is absent or null, and the compact JSON text of
  // an object or array.
  QString jsonText(std::initializer_list<std::string_view> path) const;
  QString jsonText(std::string_view member) const { return jsonText({member}); }

  // The envelope rule: the call succeeded exactly when `error` reads "false".
  bool succeeded() const { return text("error") == QLatin1String("false"); }
  QString message() const { return text("message"); }

  bool isJson() const;
  // The body it was read from, when it was given as a QByteArray.
  const QByteArray& body() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Compact JSON text of a request body.
QByteArray toJsonBody(const QJsonObject& object);

}  // namespace qm
