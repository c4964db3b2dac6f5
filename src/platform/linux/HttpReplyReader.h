#pragma once
// Reads one HTTP/1.x reply as its bytes arrive: the status line, the header
// block and the body (by its length, chunked, or up to the connection's
// end). Strict, and bounded: a head larger than kMaxHeadBytes, a line longer
// than kMaxLineBytes or a body past the reader's cap fails at once, before
// more is held, so whatever the peer sends costs at most the cap.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

namespace qm {

class HttpReplyReader {
 public:
  enum class State { head, body, done, failed };

  // Every head the reply sends (interim 1xx heads included), together.
  static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
  // One line of a head, or a chunk's size line with its extensions.
  static constexpr qsizetype kMaxLineBytes = 8 * 1024;

  // `bodyless`: the reply answers HEAD, so it has no body whatever its
  // length says.
  explicit HttpReplyReader(qint64 maxBodyBytes, bool bodyless = false);

  // Takes in the next bytes of the connection. Returns how many it used:
  // all of them, or fewer once the reply is done (what follows is not part
  // of it) or has failed.
  qsizetype feed(QByteArrayView bytes);
  // The peer closed the connection: ends a body read up to the close, fails
  // a reply cut short.
  void end();

  State state() const { return state_; }
  int status() const { return status_; }
  // The value of the first header of that name (case-insensitive); empty
  // when none.
  QByteArray header(QByteArrayView name) const;
  const QByteArray& body() const { return body_; }
  QByteArray takeBody() { return std::move(body_); }
  QString error() const { return error_; }

 private:
  enum class Framing { none, length, chunked, toClose };
  enum class Step { statusLine, headerLine, chunkSize, chunkData, chunkEnd, trailerLine };

  qsizetype takeLine(QByteArrayView bytes, qsizetype at, QByteArray& line, bool& complete);
  bool onLine(const QByteArray& line);
  bool onStatusLine(const QByteArray& line);
  bool onHeaderLine(const QByteArray& line);
  bool onHeadEnd();
  bool onChunkSize(const QByteArray& line);
  bool appendBody(QByteArrayView bytes);
  bool fail(const QString& why);
  void finish() { state_ = State::done; }

  qint64 maxBody_;
  bool bodyless_;
  State state_ = State::head;
  Step step_ = Step::statusLine;
  Framing framing_ = Framing::none;
  QByteArray line_;  // the line being read, without its CR LF
  qsizetype headBytes_ = 0;
  qint64 remaining_ = 0;  // of the body (by length) or of the current chunk
  int status_ = 0;
  QList<QPair<QByteArray, QByteArray>> headers_;  // names in lower case
  QByteArray body_;
  QString error_;
};

}  // namespace qm
