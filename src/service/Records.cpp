#include "service/Records.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/PartPool.h"
#include "service/MemberReader.h"

namespace qm {

using json::Reader;
using json::threadParser;
using json::withRoot;
using simdjson::dom::object;

std::optional<UserList> decodeUserList(QByteArrayView body, DecodeError* err) {
  Reader r{err};
  UserList list;
  const bool ok = withRoot(body, err, threadParser(), [&](const object& o) {
    return r.boolean(o, "error", list.error) && r.text(o, "message", list.message) &&
           r.array(o, "contacts", list.contacts, [&](const object& c, userList_Model& m) {
             return r.integer(c, "id", m.id) && r.integer(c, "user_id", m.user_id) && r.text(c, "name", m.name) &&
                    r.integer(c, "is_notification", m.is_notification) && r.text(c, "phone", m.phone) &&
                    r.text(c, "status", m.status) && r.date(c, "last_seen", m.last_seen) &&
                    r.integer(c, "is_verified", m.is_verified) && r.integer(c, "is_first_log", m.is_first_log);
           });
  });
  if (!ok) return std::nullopt;
  return list;
}

namespace {

// The strings of a reply that repeat (the durations) made once: keyed by
// their bytes in the parser's buffer, so one map serves one parse.
using SharedTexts = std::unordered_map<std::string_view, QString>;

// One session's members, read in one walk over them (the first of a
// repeated name counts, as a lookup by name would find it).
bool readLog(Reader& r, const object& l, Logs& e, SharedTexts& durations) {
  unsigned seen = 0;
  auto first = [&seen](unsigned bit) { return !(std::exchange(seen, seen | bit) & bit); };
  for (const simdjson::dom::key_value_pair field : l) {
    const std::string_view key = field.key;
    bool fine = true;
    if (key == "id") {
      if (first(1)) fine = r.integerValue(key, field.value, e.id);
    } else if (key == "phone_id") {
      if (first(2)) fine = r.integerValue(key, field.value, e.phone_id);
    } else if (key == "check_in") {
      if (first(4)) fine = r.dateValue(key, field.value, e.check_in);
    } else if (key == "check_out") {
      if (first(8)) fine = r.dateValue(key, field.value, e.check_out);
    } else if (key == "durations") {
      if (first(16)) fine = r.textValue(key, field.value, e.durations, &durations);
    }
    if (!fine) return false;
  }
  return true;
}

// The members around the list, read alike whether the list is read whole
// or in parts.
bool readEnvelope(Reader& r, const object& o, UserLog& log) {
  return r.boolean(o, "error", log.error) && r.text(o, "message", log.message);
}

// `inPlace`: the bytes after `body` may be read (json::hasParserPadding).
std::optional<UserLog> decodeUserLogBytes(QByteArrayView body, bool inPlace, DecodeError* err) {
  Reader r{err};
  UserLog log;
  SharedTexts durations;
  const bool ok = withRoot(body, err, threadParser(), inPlace, [&](const object& o) {
    return readEnvelope(r, o, log) &&
           r.array(o, "logs", log.logs, [&](const object& l, Logs& e) { return readLog(r, l, e, durations); });
  });
  if (!ok) return std::nullopt;
  return log;
}

constexpr std::string_view kLogsOpen = R"("logs":[)";

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One piece of the list: its records between "[[" and "]]" (the depth the
// list has in the whole reply), parsed into `doc` from a copy that is
// dropped once parsed (the document holds what it needs). `list` is then
// the piece's list.
bool parsePiece(std::string_view records, simdjson::dom::document& doc, simdjson::dom::array& list) {
  std::string copy;
  copy.reserve(records.size() + 4 + simdjson::SIMDJSON_PADDING);
  copy += "[[";
  copy += records;
  copy += "]]";
  const std::size_t length = copy.size();
  copy.append(simdjson::SIMDJSON_PADDING, '\0');
  simdjson::dom::element root;
  const bool parsed = !threadParser().parse_into_document(doc, copy.data(), length, false).get(root);
  std::string().swap(copy);
  simdjson::dom::array outer;
  return parsed && !root.get_array().get(outer) && outer.size() == 1 && !outer.at(0).get_array().get(list);
}

// The documents of the pieces, kept from one large reply to the next so that
// their buffers stay warm; one reply at a time uses them.
struct PieceDocuments {
  std::mutex inUse;
  std::vector<simdjson::dom::document> docs;
};

PieceDocuments& pieceDocuments() {
  static PieceDocuments kept;
  return kept;
}

}  // namespace

std::optional<UserLog> decodeUserLogInParts(QByteArrayView bytes, int parts) {
  const std::string_view body(bytes.data(), static_cast<std::size_t>(bytes.size()));
  if (parts < 2) return std::nullopt;
  // The members before the list, and the list's end: the reply closes right
  // after the list.
  const std::size_t open = body.find(kLogsOpen);
  if (open == std::string_view::npos) return std::nullopt;
  std::size_t close = body.size();
  while (close > 0 && isJsonSpace(body[close - 1])) --close;
  if (close == 0 || body[--close] != '}') return std::nullopt;
  while (close > 0 && isJsonSpace(body[close - 1])) --close;
  if (close == 0 || body[--close] != ']') return std::nullopt;
  const std::size_t first = open + kLogsOpen.size();
  if (close <= first) return std::nullopt;

  // The head read as a reply of its own whose list is empty: it must hold
  // the list as its only "logs" and as its last member, so that the bytes at
  // `open` begin that member in the whole reply as well.
  std::string head(body.substr(0, first));
  head += "]}";
  UserLog log;
  {
    simdjson::dom::parser& parser = threadParser();
    simdjson::dom::element root;
    object o;
    if (parser.parse(head).get(root) || root.get_object().get(o)) return std::nullopt;
    int lists = 0;
    bool last = false;
    for (const simdjson::dom::key_value_pair field : o) {
      last = field.key == "logs";
      lists += last;
    }
    if (lists != 1 || !last) return std::nullopt;
    Reader quiet{nullptr};
    if (!readEnvelope(quiet, o, log)) return std::nullopt;
  }

  // Cut between records ("},{") near equal shares. A cut that falls inside
  // a string or a nested value leaves a piece that does not parse on its
  // own, and then the whole reply is read in one piece instead; so when
  // every piece reads, every cut was between two records of the list and
  // the list's end is its end.
  std::vector<std::string_view> pieces;
  std::size_t from = first;
  for (int k = 1; k < parts; ++k) {
    const std::size_t target = first + (close - first) * static_cast<std::size_t>(k) / static_cast<std::size_t>(parts);
    const std::size_t cut = body.find("},{", std::max(target, from));
    if (cut == std::string_view::npos || cut + 1 >= close) break;
    pieces.push_back(body.substr(from, cut + 1 - from));
    from = cut + 2;
  }
  pieces.push_back(body.substr(from, close - from));
  if (pieces.size() < 2) return std::nullopt;

  PieceDocuments& kept = pieceDocuments();
  std::unique_lock holding(kept.inUse, std::try_to_lock);
  if (!holding.owns_lock()) return std::nullopt;
  if (kept.docs.size() < pieces.size()) kept.docs.resize(pieces.size());

  // First every piece is parsed; then, with the number of sessions known,
  // each piece reads its sessions into its own stretch of the one list.
  const std::size_t n = pieces.size();
  std::vector<simdjson::dom::array> lists(n);
  std::vector<char> fine(n, 0);
  runInParts(static_cast<int>(n), [&](int part) {
    const auto i = static_cast<std::size_t>(part);
    fine[i] = parsePiece(pieces[i], kept.docs[i], lists[i]);
  });
  if (std::find(fine.begin(), fine.end(), 0) != fine.end()) return std::nullopt;

  // The parser counts a list's elements up to a cap; a piece that reaches it
  // is left to the whole read.
  constexpr std::size_t kCountedUpTo = 0xFFFFFF;
  std::vector<std::size_t> firstOf(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (lists[i].size() >= kCountedUpTo) return std::nullopt;
    firstOf[i + 1] = firstOf[i] + lists[i].size();
  }
  // Small pages here: a screen waits for this list, and fresh large pages
  // can stall on the system's compaction for longer than the whole read.
  std::vector<Logs> all(firstOf[n]);
  runInParts(static_cast<int>(n), [&](int part) {
    const auto i = static_cast<std::size_t>(part);
    Reader quiet{nullptr};
    SharedTexts durations;
    std::size_t at = firstOf[i];
    fine[i] = true;
    for (simdjson::dom::element item : lists[i]) {
      object o;
      if (at == firstOf[i + 1] || item.get_object().get(o) || !readLog(quiet, o, all[at++], durations)) {
        fine[i] = false;
        return;
      }
    }
    fine[i] = at == firstOf[i + 1];
  });
  if (std::find(fine.begin(), fine.end(), 0) != fine.end()) return std::nullopt;
  log.logs = std::move(all);
  return log;
}

namespace {

// A large reply is read in parts when it can be; anything else, and a reply
// that does not read in parts, is read whole (which also says why it fails).
std::optional<UserLog> decodeLargeInParts(QByteArrayView body) {
  if (body.size() < kDecodeInPartsFrom) return std::nullopt;
  return decodeUserLogInParts(body, std::min<int>(partsAtOnce(), static_cast<int>(body.size() / kDecodeInPartsFrom)));
}

}  // namespace

std::optional<UserLog> decodeUserLog(QByteArrayView body, DecodeError* err) {
  if (auto log = decodeLargeInParts(body)) return log;
  return decodeUserLogBytes(body, false, err);
}

std::optional<UserLog> decodeUserLogBuffer(const QByteArray& body, DecodeError* err) {
  if (auto log = decodeLargeInParts(body)) return log;
  return decodeUserLogBytes(body, json::hasParserPadding(body), err);
}

}  // namespace qm
