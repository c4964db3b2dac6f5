#pragma once
// Strict reading of a service reply's members with simdjson: each reader
// leaves its value untouched for an absent or null member and fails, naming
// the member, on a wrong type. Shared by the decoders of the service layer.
#include <simdjson.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Timestamp.h"
#include "service/Records.h"

namespace qm::json {

using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// Asks for the large pages of a freshly reserved block, where the system
// offers them: a list of a million records then faults in a few hundred
// pages instead of tens of thousands. Only a hint; nothing changes without.
inline void preferLargePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLargePage = 2u << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

struct Reader {
  DecodeError* err;

  bool fail(std::string_view key, const char* what) {
    if (err)
      err->what =
          QStringLiteral("%1: %2").arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QLatin1String(what));
    return false;
  }

  static bool absent(const object& o, std::string_view key, element& e) {
    return o.at_key(key).get(e) != simdjson::SUCCESS || e.is_null();
  }

  bool integer(const object& o, std::string_view key, std::optional<std::int64_t>& out) {
    element e;
    if (absent(o, key, e)) return true;
    return integerValue(key, e, out);
  }
  // The readers of a member's value already found (null reads as absent).
  bool integerValue(std::string_view key, element e, std::optional<std::int64_t>& out) {
    if (e.is_null()) return true;
    std::int64_t v;
    if (e.type() != element_type::INT64 && e.type() != element_type::UINT64) return fail(key, "expected an integer");
    if (e.get_int64().get(v)) return fail(key, "integer out of range");
    out = v;
    return true;
  }

  bool boolean(const object& o, std::string_view key, std::optional<bool>& out) {
    element e;
    if (absent(o, key, e)) return true;
    bool v;
    if (e.get_bool().get(v)) return fail(key, "expected a boolean");
    out = v;
    return true;
  }

  bool text(const object& o, std::string_view key, std::optional<QString>& out) {
    element e;
    if (absent(o, key, e)) return true;
    return textValue(key, e, out);
  }
  // `seen`, when given, holds the texts made so far by their bytes: a text
  // that repeats shares one string instead of making another.
  bool textValue(std::string_view key, element e, std::optional<QString>& out,
                 std::unordered_map<std::string_view, QString>* seen = nullptr) {
    if (e.is_null()) return true;
    std::string_view v;
    if (e.get_string().get(v)) return fail(key, "expected a string");
    if (!seen) {
      out = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
      return true;
    }
    auto [it, added] = seen->try_emplace(v);
    if (added) it->second = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
    out = it->second;
    return true;
  }

  bool date(const object& o, std::string_view key, std::optional<Date>& out) {
    element e;
    if (absent(o, key, e)) return true;
    return dateValue(key, e, out);
  }
  bool dateValue(std::string_view key, element e, std::optional<Date>& out) {
    if (e.is_null()) return true;
    std::string_view v;
    if (e.get_string().get(v)) return fail(key, "expected a timestamp string");
    auto d = parseServiceTimestamp(v);
    if (!d) return fail(key, "timestamp does not match the service pattern");
    out = *d;
    return true;
  }

  // A member read as text: a string unchanged, a number as its decimal
  // text, a boolean as "true"/"false"; an object or an array is refused.
  bool scalarText(const object& o, std::string_view key, std::optional<QString>& out) {
    element e;
    if (absent(o, key, e)) return true;
    switch (e.type()) {
      case element_type::STRING: {
        const std::string_view v = e.get_string().value_unsafe();
        out = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
        return true;
      }
      case element_type::INT64:
        out = QString::number(e.get_int64().value_unsafe());
        return true;
      case element_type::UINT64:
        out = QString::number(e.get_uint64().value_unsafe());
        return true;
      case element_type::DOUBLE:
        out = QString::number(e.get_double().value_unsafe(), 'g', 17);
        return true;
      case element_type::BOOL:
        out = e.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
        return true;
      default:
        return fail(key, "expected a string, a number or a boolean");
    }
  }

  // A member's JSON text form: "null" when absent or null, a scalar as read
  // as text, an object or an array as its compact JSON text.
  static QString jsonText(const object& o, std::string_view key) {
    element e;
    if (absent(o, key, e)) return QStringLiteral("null");
    if (e.is_object() || e.is_array()) return QString::fromStdString(simdjson::minify(e));
    std::optional<QString> text;
    Reader quiet{nullptr};
    quiet.scalarText(o, key, text);
    return text.value_or(QString());
  }

  // A nested object: absent or null leaves it unread, anything else than an
  // object is refused.
  template <class F>
  bool member(const object& o, std::string_view key, F&& decodeInner) {
    element e;
    if (absent(o, key, e)) return true;
    object inner;
    if (e.get_object().get(inner)) return fail(key, "expected an object");
    return decodeInner(inner);
  }

  template <class T, class F>
  bool array(const object& o, std::string_view key, std::optional<std::vector<T>>& out, F&& decodeOne) {
    element e;
    if (absent(o, key, e)) return true;
    simdjson::dom::array arr;
    if (e.get_array().get(arr)) return fail(key, "expected an array");
    std::vector<T> items;
    items.reserve(arr.size());
    preferLargePages(items.data(), items.capacity() * sizeof(T));
    for (element item : arr) {
      object io;
      if (item.get_object().get(io)) return fail(key, "expected an array of objects");
      T t;
      if (!decodeOne(io, t)) return false;
      items.push_back(std::move(t));
    }
    out = std::move(items);
    return true;
  }
};

// One parser per thread, reused: its buffers stay warm between replies and
// keep the size of the largest one. Dropping a grown parser made each large
// reply fault in a fresh buffer of several times its size (most of the
// decoding time of a million sessions); service replies are bounded
// (ServiceClient::kMaxServiceReplyBytes), so what is kept is bounded too.
inline simdjson::dom::parser& threadParser() {
  thread_local simdjson::dom::parser parser;
  return parser;
}

// Whether the parser may read `bytes` where they are: the parser reads a
// little past the end of its input (never as JSON), and a buffer that has
// that much room after the bytes saves the copy of a large reply.
inline bool hasParserPadding(const QByteArray& bytes) {
  // data_ptr() only looks: nothing is detached or changed.
  return const_cast<QByteArray&>(bytes).data_ptr().freeSpaceAtEnd() >= qsizetype(simdjson::SIMDJSON_PADDING);
}

// `inPlace`: the bytes after `body` are readable (hasParserPadding), so the
// parser reads `body` without copying it.
template <class F>
bool withRoot(QByteArrayView body, DecodeError* err, simdjson::dom::parser& parser, bool inPlace, F&& f) {
  element root;
  // An empty body never reaches the parser: its data may be a null pointer,
  // which the parser's copy must not be handed.
  if (body.isEmpty()) {
    if (err) err->what = QStringLiteral("reply is empty");
    return false;
  }
  if (parser.parse(body.data(), static_cast<size_t>(body.size()), !inPlace).get(root)) {
    if (err) err->what = QStringLiteral("reply is not JSON");
    return false;
  }
  object o;
  if (root.get_object().get(o)) {
    if (err) err->what = QStringLiteral("reply is not a JSON object");
    return false;
  }
  return f(o);
}

template <class F>
bool withRoot(QByteArrayView body, DecodeError* err, simdjson::dom::parser& parser, F&& f) {
  return withRoot(body, err, parser, false, std::forward<F>(f));
}

}  // namespace qm::json
