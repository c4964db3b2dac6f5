/*
 * Reads one HTTP/1.x request from pieces of any size and rebuilds it with a plain Content-Length
 * body. feed() is a state machine: request line, headers, then either a sized body or a cycle of
 * chunk size, chunk data and chunk end that closes with trailers. Partial lines wait in line_
 * between calls, and head, chunk line and body each have a limit checked before more is stored.
 * The first violation goes through refuse(), after which feed() takes no more bytes.
 */
#include "qmdev/RequestReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace qmdev {

namespace {

constexpr const char* kMalformed = "The request is malformed";
constexpr const char* kHeadTooLarge = "The request headers are too many or too large";
// A chunk-size line: hexadecimal digits and perhaps an extension.
constexpr std::size_t kMaxChunkLine = 1024;
// Empty lines tolerated before a request line (some clients send a line
// break after a body).
constexpr std::size_t kMaxLeadingEmptyLines = 4;

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Folds ASCII letters only, so the result does not depend on the locale.
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// The empty check matters because all_of is true for an empty range.
bool isToken(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isTokenChar); }

// Control characters other than the tab, and DEL.
bool hasControl(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters
    // without this conversion.
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7F;
  });
}

std::string_view trimmedSpace(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A decimal length; SIZE_MAX for a number too large to hold, none for
// anything but digits.
std::optional<std::size_t> parseLength(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::size_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::size_t>(c - '0');
    // Tests before multiplying, so n * 10 + digit cannot wrap. Once n is at the maximum it stays
    // there, but the loop goes on so that a later non-digit is still refused.
    if (n > (std::numeric_limits<std::size_t>::max() - digit) / 10) {
      n = std::numeric_limits<std::size_t>::max();
    } else {
      n = n * 10 + digit;
    }
  }
  return n;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string bodyTooLargeMessage(std::size_t limit) {
  constexpr std::size_t mib = 1024 * 1024;
  // A limit of 1048576 reads as 1 MiB; one that is not a whole number of MiB is given in bytes.
  if (limit >= mib && limit % mib == 0)
    return "The request body is larger than " + std::to_string(limit / mib) + " MiB";
  return "The request body is larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

const char* reasonPhrase(int status) {
  switch (status) {
    case 100:
      return "Continue";
    case 400:
      return "Bad Request";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 431:
      return "Request Header Fields Too Large";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

// Returns how many bytes were used. Reading stops where the request ends, so the rest of data
// stays with the caller and may be the start of the next request.
std::size_t RequestReader::feed(std::string_view data) {
  const std::size_t offered = data.size();
  if (progress_ != Progress::NeedMore) return 0;
  if (!data.empty()) started_ = true;
  while (!data.empty() && progress_ == Progress::NeedMore) {
    switch (stage_) {
      case Stage::RequestLine:
      case Stage::Headers:
      case Stage::Trailers: {
        // The budget is what the head has left over all its lines. Each line passed the same test
        // before it was added to headBytes_, so the subtraction cannot go below zero.
        if (!takeLine(data, limits_.maxHeadBytes - headBytes_, 431, kHeadTooLarge)) break;
        headBytes_ += line_.size();
        // Moved to a local because a refusal inside lineDone() clears line_, which would pull the
        // text away from under the view being parsed.
        const std::string line = std::move(line_);
        line_.clear();
        lineDone(line);
        break;
      }
      case Stage::Body:
      case Stage::ChunkData: {
        // With 10 bytes remaining and 25 offered, 10 go to the body and 15 are left. remaining_ is
        // above zero on entry, as lengths and chunks of size zero never lead to these stages.
        const std::size_t n = std::min(remaining_, data.size());
        body_.append(data.substr(0, n));
        data.remove_prefix(n);
        remaining_ -= n;
        if (remaining_ == 0) {
          if (stage_ == Stage::Body) {
            complete();
          } else {
            stage_ = Stage::ChunkEnd;
          }
        }
        break;
      }
      case Stage::ChunkSize: {
        if (!takeLine(data, kMaxChunkLine, 400, kMalformed)) break;
        const std::string line = std::move(line_);
        line_.clear();
        chunkSizeDone(line);
        break;
      }
      case Stage::ChunkEnd: {
        // The two bytes may arrive in separate calls. The budget of 2 refuses longer text, and the
        // comparison below catches a lone line feed.
        if (!takeLine(data, 2, 400, kMalformed)) break;
        if (line_ != "\r\n") {
          refuse(400, kMalformed);
          break;
        }
        line_.clear();
        stage_ = Stage::ChunkSize;
        break;
      }
      case Stage::Done:
        return offered - data.size();
    }
  }
  return offered - data.size();
}

// Moves data into line_ up to and including the next line feed, and returns true only when the
// line is complete. False means either that more input is needed or that the request was refused;
// the loop in feed() tells them apart by progress_.
bool RequestReader::takeLine(std::string_view& data, std::size_t budget, int status, const char* message) {
  const auto lineFeed = data.find('\n');
  const std::size_t take = lineFeed == std::string_view::npos ? data.size() : lineFeed + 1;
  // Tested before appending, so a line that never ends cannot grow line_ past the budget.
  if (line_.size() + take > budget) {
    refuse(status, message);
    return false;
  }
  line_.append(data.substr(0, take));
  data.remove_prefix(take);
  return lineFeed != std::string_view::npos;
}

void RequestReader::lineDone(std::string_view line) {
  // Lines end with CR LF; a bare line feed or a stray CR or NUL inside a
  // line is refused rather than guessed at.
  if (line.size() < 2 || line[line.size() - 2] != '\r') return refuse(400, kMalformed);
  line.remove_suffix(2);
  if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return refuse(400, kMalformed);

  if (stage_ == Stage::RequestLine) {
    if (line.empty()) {
      // Four empty lines are let through and the fifth is refused; their bytes count against the
      // head limit too.
      if (++emptyLeadingLines_ > kMaxLeadingEmptyLines) refuse(400, kMalformed);
      return;
    }
    const auto first = line.find(' ');
    const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    // There must be exactly two spaces: a missing one or a third makes the line malformed.
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
      return refuse(400, kMalformed);
    const auto method = line.substr(0, first);
    const auto target = line.substr(first + 1, second - first - 1);
    const auto version = line.substr(second + 1);
    if (!isToken(method) || target.empty() || hasControl(target) || (version != "HTTP/1.1" && version != "HTTP/1.0"))
      return refuse(400, kMalformed);
    requestLine_ = line;
    stage_ = Stage::Headers;
    return;
  }

  if (line.empty()) {
    if (stage_ == Stage::Headers) return headDone();
    return complete();  // the end of the trailers
  }
  // Obsolete line folding is refused, as a header split in two would be read
  // differently by different parsers.
  if (line.front() == ' ' || line.front() == '\t') return refuse(400, kMalformed);
  const auto colon = line.find(':');
  // A space is not a token character, so a name with a blank before the colon is refused, as is an
  // empty name.
  if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return refuse(400, kMalformed);
  const auto value = trimmedSpace(line.substr(colon + 1));
  if (hasControl(value)) return refuse(400, kMalformed);
  // Headers and trailers share this count, so trailers cannot be used to exceed the limit.
  if (++headerCount_ > limits_.maxHeaderCount) return refuse(431, kHeadTooLarge);
  // Trailer fields count against the head but are not kept.
  if (stage_ == Stage::Headers) headers_.emplace_back(line.substr(0, colon), value);
}

// Decides from the complete headers how the body is delimited. refuse() empties headers_, the list
// this loop walks, so every refusal must return at once.
void RequestReader::headDone() {
  bool chunked = false;
  bool expectContinue = false;
  std::optional<std::size_t> length;
  for (const auto& [name, value] : headers_) {
    if (equalsIgnoringCase(name, "Transfer-Encoding")) {
      // Only a single chunked coding is accepted; a second such header, or a list like gzip,
      // chunked, gets 501.
      if (chunked || !equalsIgnoringCase(value, "chunked")) return refuse(501, "The transfer coding is not supported");
      chunked = true;
    } else if (equalsIgnoringCase(name, "Content-Length")) {
      const auto n = parseLength(value);
      // Repeated lengths pass if they are equal. A number too large to hold arrives here as the
      // maximum value and so ends as 413 further down, not as malformed.
      if (!n || (length && *length != *n)) return refuse(400, kMalformed);
      length = n;
    } else if (equalsIgnoringCase(name, "Content-Encoding")) {
      if (!equalsIgnoringCase(value, "identity")) return refuse(415, "Compressed request bodies are not accepted");
    } else if (equalsIgnoringCase(name, "Expect")) {
      expectContinue = equalsIgnoringCase(value, "100-continue");
    }
  }
  // A length and a transfer coding together leave the end of the body
  // ambiguous.
  if (chunked && length) return refuse(400, kMalformed);
  // Remembers that the client declared a body, even one of length zero, so that takeRequest()
  // writes a Content-Length for it.
  framed_ = chunked || length;
  // Must come before the reserve below, which would otherwise allocate whatever size the client
  // claims.
  if (length && *length > limits_.maxBodyBytes) return refuse(413, bodyTooLargeMessage(limits_.maxBodyBytes));
  if (chunked) {
    stage_ = Stage::ChunkSize;
    // Set only on the paths where a body is still to come; a request without one completes with no
    // interim reply asked for.
    continue_ = expectContinue;
  } else if (length && *length > 0) {
    remaining_ = *length;
    body_.reserve(*length);
    stage_ = Stage::Body;
    continue_ = expectContinue;
  } else {
    complete();
  }
}

void RequestReader::chunkSizeDone(std::string_view line) {
  if (line.size() < 2 || line[line.size() - 2] != '\r') return refuse(400, kMalformed);
  line.remove_suffix(2);
  std::size_t size = 0;
  std::size_t digits = 0;
  for (; digits < line.size() && hexDigit(line[digits]) >= 0; ++digits) {
    // The digits 1A give 1 * 16 + 10 = 26. The check compares with the room left over all chunks:
    // with a limit of 1048576 and 1000000 bytes held, 48576 remain, so C000 (49152) is refused.
    size = size * 16 + static_cast<std::size_t>(hexDigit(line[digits]));
    // Checked on every digit, so the size never overflows.
    if (size > limits_.maxBodyBytes - body_.size()) return refuse(413, bodyTooLargeMessage(limits_.maxBodyBytes));
  }
  // What follows the digits must begin with a semicolon, space or tab; it is checked for control
  // characters and otherwise ignored.
  const auto rest = line.substr(digits);
  if (digits == 0 || hasControl(rest) ||
      (!rest.empty() && rest.front() != ';' && rest.front() != ' ' && rest.front() != '\t'))
    return refuse(400, kMalformed);
  // The zero chunk ends the data, but the request is complete only after the trailers and their
  // empty line.
  if (size == 0) {
    stage_ = Stage::Trailers;
    return;
  }
  remaining_ = size;
  stage_ = Stage::ChunkData;
}

// Drops the buffers as well as recording the refusal, so a connection waiting to send its error
// reply does not hold a large body. Views into line_ or headers_ are invalid after this call.
void RequestReader::refuse(int status, std::string message) {
  progress_ = Progress::Refused;
  stage_ = Stage::Done;
  refusalStatus_ = status;
  refusalMessage_ = std::move(message);
  line_.clear();
  line_.shrink_to_fit();
  headers_.clear();
  headers_.shrink_to_fit();
  body_.clear();
  body_.shrink_to_fit();
}

// Writes the request back as one text with the body already unchunked. It is meant for a completed
// request, since a refusal has emptied the headers and body.
std::string RequestReader::takeRequest() {
  std::string out;
  out.reserve(requestLine_.size() + headBytes_ + body_.size() + 64);
  out += requestLine_;
  out += "\r\n";
  for (const auto& [name, value] : headers_) {
    // These described how the body travelled and no longer hold: chunks of 5 and 3 bytes go out
    // under Content-Length: 8.
    if (equalsIgnoringCase(name, "Content-Length") || equalsIgnoringCase(name, "Transfer-Encoding") ||
        equalsIgnoringCase(name, "Expect"))
      continue;
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
  }
  // A request that declared no body, such as a plain GET, gets no length line.
  if (framed_ || !body_.empty()) out += "Content-Length: " + std::to_string(body_.size()) + "\r\n";
  out += "\r\n";
  out += body_;
  return out;
}

}  // namespace qmdev
