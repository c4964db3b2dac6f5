#include "service/Json.h"

#include <simdjson.h>
#include <QJsonDocument>

namespace qm {

struct JsonReply::Impl {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  bool ok = false;
  QByteArray body;
};

JsonReply::JsonReply() : d(std::make_unique<Impl>()) {}

JsonReply::JsonReply(QByteArrayView body) : d(std::make_unique<Impl>()) {
  if (body.isEmpty()) return;  // no JSON; and its data may be a null pointer
  auto result = d->parser.parse(body.data(), static_cast<size_t>(body.size()), true);
  if (!result.error()) {
    d->root = result.value_unsafe();
    d->ok = true;
  }
}

JsonReply::JsonReply(const QByteArray& body) : JsonReply(QByteArrayView(body)) { d->body = body; }

JsonReply::~JsonReply() = default;
JsonReply::JsonReply(JsonReply&&) noexcept = default;
JsonReply& JsonReply::operator=(JsonReply&&) noexcept = default;

bool JsonReply::isJson() const { return d->ok; }

const QByteArray& JsonReply::body() const { return d->body; }

namespace {

bool walk(const simdjson::dom::element& root, std::initializer_list<std::string_view> path,
          simdjson::dom::element& out) {
  simdjson::dom::element cur = root;
  for (std::string_view key : path) {
    simdjson::dom::object obj;
    if (cur.get_object().get(obj)) return false;
    if (obj.at_key(key).get(cur)) return false;
  }
  out = cur;
  return true;
}

QString scalarText(const simdjson::dom::element& e, bool& isScalar) {
  using T = simdjson::dom::element_type;
  isScalar = true;
  switch (e.type()) {
    case T::STRING: {
      std::string_view sv = e.get_string().value_unsafe();
      return QString::fromUtf8(sv.data(), static_cast<qsizetype>(sv.size()));
    }
    case T::INT64:
      return QString::number(e.get_int64().value_unsafe());
    case T::UINT64:
      return QString::number(e.get_uint64().value_unsafe());
    case T::DOUBLE:
      return QString::number(e.get_double().value_unsafe(), 'g', 17);
    case T::BOOL:
      return e.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      isScalar = false;
      return {};
  }
}

}  // namespace

QString JsonReply::text(std::initializer_list<std::string_view> path) const {
  if (!d->ok) return {};
  simdjson::dom::element e;
  if (!walk(d->root, path, e)) return {};
  bool scalar = false;
  return scalarText(e, scalar);
}

QString JsonReply::jsonText(std::initializer_list<std::string_view> path) const {
  if (!d->ok) return QStringLiteral("null");
  simdjson::dom::element e;
  if (!walk(d->root, path, e) || e.is_null()) return QStringLiteral("null");
  bool scalar = false;
  QString s = scalarText(e, scalar);
  if (scalar) return s;
  return QString::fromStdString(simdjson::minify(e));
}

QByteArray toJsonBody(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

}  // namespace qm
