#pragma once
// Reads one HTTP/1.x request from the bytes of a connection as they arrive,
// within the connection limits: the head is counted and measured before a
// header is kept, a chunked body is joined and counted against the same cap
// as a sized one. A complete request comes out in one plain form (a
// Content-Length, no transfer coding) for the router to read.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qmdev/Options.h"

namespace qmdev {

class RequestReader {
 public:
  enum class Progress { NeedMore, Complete, Refused };

  explicit RequestReader(const ConnectionLimits& limits) : limits_(limits) {}

  // Reads from the start of `data`; returns how many bytes belong to this
  // request. Once it is complete or refused the rest is left to the caller
  // (the next request on the connection, or bytes to throw away).
  std::size_t feed(std::string_view data);

  Progress progress() const { return progress_; }
  // Whether any byte of this request has arrived.
  bool started() const { return started_; }
  // True once, right after a head that asks for "100 Continue" before its
  // body is sent.
  bool takeContinue() { return std::exchange(continue_, false); }

  // Why the request was refused: the HTTP status and the envelope message.
  int refusalStatus() const { return refusalStatus_; }
  const std::string& refusalMessage() const { return refusalMessage_; }

  // The complete request: its request line, its headers without the
  // framing ones, a Content-Length and the whole body.
  std::string takeRequest();

  // Ready for the next request on the connection.
  void reset() { *this = RequestReader(limits_); }

 private:
  enum class Stage { RequestLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };

  // Appends to the current line up to its line feed; the whole line when it
  // is complete, else none. `budget` bounds the line; beyond it the request
  // is refused with `status`.
  bool takeLine(std::string_view& data, std::size_t budget, int status, const char* message);
  void lineDone(std::string_view line);
  void headDone();
  void chunkSizeDone(std::string_view line);
  void refuse(int status, std::string message);
  void complete() {
    stage_ = Stage::Done;
    progress_ = Progress::Complete;
  }

  ConnectionLimits limits_;
  Progress progress_ = Progress::NeedMore;
  Stage stage_ = Stage::RequestLine;
  bool started_ = false;
  bool continue_ = false;
  bool framed_ = false;  // the request named a length or a transfer coding
  int refusalStatus_ = 0;
  std::string refusalMessage_;

  std::string line_;
  std::size_t headBytes_ = 0;
  std::size_t headerCount_ = 0;
  std::size_t emptyLeadingLines_ = 0;
  std::string requestLine_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  std::size_t remaining_ = 0;  // of the sized body or of the current chunk
};

// The standard reason phrase of the statuses the connection layer answers.
const char* reasonPhrase(int status);

}  // namespace qmdev
