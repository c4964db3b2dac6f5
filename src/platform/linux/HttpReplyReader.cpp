/*
 * Turns the bytes of one HTTP reply, cut into pieces of whatever size, into a status, headers and
 * a body. feed() either gathers a line, which onLine() handles by the current step, or passes body
 * bytes to appendBody(). The blank line after the headers leads to onHeadEnd(), which settles how
 * the body's end will be recognised. Half-read lines and byte counts stay in members between
 * calls, so pieces must be fed in order, and end() called when the connection closes. Once done or
 * failed, the reader takes no more bytes.
 */
#include "platform/linux/HttpReplyReader.h"

#include <algorithm>

namespace qm {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The -1 for anything else is also what ends the run of digits in onChunkSize().
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A header name's characters (an HTTP token).
bool isTokenChar(char c) {
  if (isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// Text of a value or a reason: no control character but the tab.
bool isFieldText(QByteArrayView text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where plain char is signed, bytes from 0x80 up would compare as negative and be refused as
    // control characters; unsigned, they pass.
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7f;
  });
}

// The result is a view into the caller's bytes, so it must be copied before that line goes away.
QByteArrayView trimmed(QByteArrayView v) {
  while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
  while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v.chop(1);
  return v;
}

const QString kTooLarge = QStringLiteral("reply larger than the allowed size");

}  // namespace

// A negative cap becomes 0, under which only empty bodies are accepted.
HttpReplyReader::HttpReplyReader(qint64 maxBodyBytes, bool bodyless)
    : maxBody_(std::max<qint64>(0, maxBodyBytes)), bodyless_(bodyless) {}

// Stored names are already in lower case, so only the wanted one is converted. A header present
// with an empty value looks the same as a missing one.
QByteArray HttpReplyReader::header(QByteArrayView name) const {
  const QByteArray lower = name.toByteArray().toLower();
  for (const auto& [n, v] : headers_)
    if (n == lower) return v;
  return {};
}

// The false it returns lets a handler refuse and stop feed() in one statement. What was gathered
// is dropped, so no partial body or headers remain, though status_ keeps its value.
bool HttpReplyReader::fail(const QString& why) {
  state_ = State::failed;
  error_ = why;
  line_ = QByteArray();
  body_ = QByteArray();
  headers_.clear();
  return false;
}

// Adds to line_ from `at` up to and including the next LF. Returns how many
// bytes it took; `complete` tells whether the line ended.
qsizetype HttpReplyReader::takeLine(QByteArrayView bytes, qsizetype at, QByteArray& line, bool& complete) {
  const qsizetype lf = bytes.indexOf('\n', at);
  complete = lf >= 0;
  const qsizetype end = complete ? lf + 1 : bytes.size();
  const qsizetype n = end - at;
  // The CR LF is not part of the limit.
  if (line.size() + n > kMaxLineBytes + 2) {
    fail(QStringLiteral("reply line longer than the allowed size"));
    return n;
  }
  // Trailers count towards the head's limit, chunk size lines do not. headBytes_ is never reset,
  // so a run of interim heads meets the limit too.
  const bool inHead = step_ == Step::statusLine || step_ == Step::headerLine || step_ == Step::trailerLine;
  if (inHead) {
    headBytes_ += n;
    if (headBytes_ > kMaxHeadBytes) {
      fail(QStringLiteral("reply head larger than the allowed size"));
      return n;
    }
  }
  line.append(bytes.sliced(at, n));
  return n;
}

qsizetype HttpReplyReader::feed(QByteArrayView bytes) {
  qsizetype at = 0;
  while (at < bytes.size() && (state_ == State::head || state_ == State::body)) {
    // Outside chunked framing the body has no lines, so its bytes must not reach takeLine().
    if (state_ == State::body && framing_ != Framing::chunked) {
      const qsizetype n = framing_ == Framing::length
                              ? static_cast<qsizetype>(std::min<qint64>(remaining_, bytes.size() - at))
                              : bytes.size() - at;
      if (!appendBody(bytes.sliced(at, n))) return at + n;
      at += n;
      if (framing_ == Framing::length && (remaining_ -= n) == 0) finish();
      continue;
    }
    if (step_ == Step::chunkData) {
      const auto n = static_cast<qsizetype>(std::min<qint64>(remaining_, bytes.size() - at));
      if (!appendBody(bytes.sliced(at, n))) return at + n;
      at += n;
      if ((remaining_ -= n) == 0) step_ = Step::chunkEnd;
      continue;
    }
    bool complete = false;
    at += takeLine(bytes, at, line_, complete);
    // An incomplete line has used up the input; it stays in line_ and the next feed() adds to it.
    if (state_ == State::failed || !complete) continue;
    QByteArray line = std::move(line_);
    line_ = QByteArray();
    // A bare LF is refused, even for a blank line.
    if (line.size() < 2 || line.at(line.size() - 2) != '\r') {
      fail(QStringLiteral("reply line not ended by CR LF"));
      break;
    }
    line.chop(2);
    if (!onLine(line)) break;
  }
  return at;
}

// For a chunked body "5", "hello", "0", blank: the size line sets remaining_ to 5, feed() takes
// the five bytes, chunkEnd expects an empty line, size 0 moves to the trailers, and the blank line
// finishes.
bool HttpReplyReader::onLine(const QByteArray& line) {
  switch (step_) {
    case Step::statusLine:
      return onStatusLine(line);
    case Step::headerLine:
      if (line.isEmpty()) return onHeadEnd();
      return onHeaderLine(line);
    case Step::chunkSize:
      return onChunkSize(line);
    case Step::chunkEnd:
      if (!line.isEmpty()) return fail(QStringLiteral("chunk longer than its size"));
      step_ = Step::chunkSize;
      return true;
    case Step::trailerLine:
      if (line.isEmpty()) {
        finish();
        return true;
      }
      return onHeaderLine(line);
    case Step::chunkData:
      break;
  }
  return fail(QStringLiteral("reply out of order"));
}

bool HttpReplyReader::onStatusLine(const QByteArray& line) {
  // HTTP/1.x SP 3DIGIT [SP reason]
  const bool shaped = line.size() >= 12 && line.startsWith("HTTP/1.") && (line[7] == '0' || line[7] == '1') &&
                      line[8] == ' ' && isDigit(line[9]) && isDigit(line[10]) && isDigit(line[11]) &&
                      (line.size() == 12 || line[12] == ' ');
  // The shape test comes first because sliced(12) needs at least twelve bytes.
  if (!shaped || !isFieldText(QByteArrayView(line).sliced(12)))
    return fail(QStringLiteral("reply without a valid status line"));
  status_ = line.mid(9, 3).toInt();
  if (status_ < 100 || status_ > 599) return fail(QStringLiteral("reply without a valid status line"));
  step_ = Step::headerLine;
  return true;
}

bool HttpReplyReader::onHeaderLine(const QByteArray& line) {
  const qsizetype colon = line.indexOf(':');
  // Without a colon the index is -1, which first() must not be given.
  const QByteArrayView name = QByteArrayView(line).first(std::max<qsizetype>(colon, 0));
  // A space before the colon, or a continuation line starting with one, fails here, as a space is
  // no token character.
  if (colon <= 0 || !std::all_of(name.begin(), name.end(), isTokenChar))
    return fail(QStringLiteral("reply with a malformed header line"));
  const QByteArrayView value = trimmed(QByteArrayView(line).sliced(colon + 1));
  if (!isFieldText(value)) return fail(QStringLiteral("reply with a malformed header line"));
  // Trailers are checked but not kept, so they cannot change headers after the head has ended.
  if (step_ == Step::headerLine) headers_.append({name.toByteArray().toLower(), value.toByteArray()});
  return true;
}

bool HttpReplyReader::onHeadEnd() {
  if (status_ < 200) {
    // 100 Continue and the like come before the real head; nothing asked
    // to switch protocols.
    if (status_ == 101) return fail(QStringLiteral("reply switches protocols unasked"));
    headers_.clear();
    status_ = 0;
    step_ = Step::statusLine;
    return true;
  }
  QList<QByteArray> lengths, codings;
  for (const auto& [n, v] : headers_) {
    if (n == "content-length") lengths.append(v);
    if (n == "transfer-encoding") codings.append(v);
  }
  qint64 length = -1;
  for (const QByteArray& v : lengths) {
    // Eighteen digits always fit in a qint64. A list such as "5, 5" fails on its comma.
    if (v.isEmpty() || v.size() > 18 || !std::all_of(v.begin(), v.end(), isDigit))
      return fail(QStringLiteral("reply with a malformed length"));
    const qint64 n = v.toLongLong();
    // Repeated lengths are accepted when they agree.
    if (length >= 0 && n != length) return fail(QStringLiteral("reply with conflicting lengths"));
    length = n;
  }
  if (!codings.isEmpty()) {
    if (length >= 0) return fail(QStringLiteral("reply with both a length and a transfer coding"));
    if (codings.size() != 1 || codings.front().compare("chunked", Qt::CaseInsensitive) != 0)
      return fail(QStringLiteral("reply in a transfer coding other than chunked"));
  }
  // The length checks above apply here too, but not the cap: a HEAD reply may announce a body
  // larger than maxBody_.
  if (bodyless_ || status_ == 204 || status_ == 304) {
    finish();
    return true;
  }
  state_ = State::body;
  if (!codings.isEmpty()) {
    framing_ = Framing::chunked;
    step_ = Step::chunkSize;
  } else if (length >= 0) {
    if (length > maxBody_) return fail(kTooLarge);
    framing_ = Framing::length;
    remaining_ = length;
    // No further byte may ever come, so an empty body has to finish now.
    if (length == 0) finish();
  } else {
    // Only end() can complete this framing.
    framing_ = Framing::toClose;
  }
  return true;
}

bool HttpReplyReader::onChunkSize(const QByteArray& line) {
  // 1*HEXDIG [BWS ";" extensions]
  qsizetype digits = 0;
  qint64 size = 0;
  while (digits < line.size() && hexValue(line[digits]) >= 0) {
    // Fifteen digits at most: the size stays far from overflowing.
    if (digits == 15) return fail(QStringLiteral("reply with a malformed chunk size"));
    // "1a" gives 1, then 1 * 16 + 10 = 26.
    size = size * 16 + hexValue(line[digits]);
    ++digits;
  }
  QByteArrayView rest = QByteArrayView(line).sliced(digits);
  while (!rest.isEmpty() && (rest.front() == ' ' || rest.front() == '\t')) rest = rest.sliced(1);
  if (digits == 0 || (!rest.isEmpty() && rest.front() != ';') || !isFieldText(rest))
    return fail(QStringLiteral("reply with a malformed chunk size"));
  if (size == 0) {
    step_ = Step::trailerLine;
    return true;
  }
  // Refused on the announced size, before its data arrives. Subtracting from the cap avoids a sum
  // that could overflow.
  if (size > maxBody_ - body_.size()) return fail(kTooLarge);
  remaining_ = size;
  step_ = Step::chunkData;
  return true;
}

bool HttpReplyReader::appendBody(QByteArrayView bytes) {
  // A body read up to the close announces no size, so this is its only check against the cap.
  if (bytes.size() > maxBody_ - body_.size()) return fail(kTooLarge);
  // With a capacity of 1000, a need of 1100 and a cap of 1200, 1200 bytes are reserved rather than
  // 1500.
  const qsizetype need = body_.size() + bytes.size();
  // Grown by half at a time up to the cap, never past it.
  if (body_.capacity() < need)
    body_.reserve(static_cast<qsizetype>(std::min<qint64>(maxBody_, std::max<qint64>(need, body_.capacity() * 3 / 2))));
  body_.append(bytes);
  return true;
}

// A reply already done or failed is left as it is.
void HttpReplyReader::end() {
  if (state_ == State::body && framing_ == Framing::toClose) {
    finish();
  } else if (state_ == State::head) {
    fail(QStringLiteral("connection closed before the reply's head"));
  } else if (state_ == State::body) {
    fail(QStringLiteral("connection closed before the reply's end"));
  }
}

}  // namespace qm
