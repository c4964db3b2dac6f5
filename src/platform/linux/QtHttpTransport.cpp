#include "platform/linux/QtHttpTransport.h"

#include <QLocale>
#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "platform/linux/HttpReplyReader.h"
#include "platform/linux/QtScheduler.h"

namespace qm {

// One request in flight: where it goes now (a redirect changes it), its
// socket and what has been read of the reply.
struct HttpExchange {
  HttpRequest request;
  QUrl url;
  std::function<void(HttpReply)> done;
  Scheduler* scheduler = nullptr;
  QObject* socketParent = nullptr;
  QPointer<QTcpSocket> socket;
  std::optional<HttpReplyReader> reader;
  qint64 limit = kMaxReplyBytes;
  std::shared_ptr<qint64> buffered;  // the transport's total, this body included
  std::shared_ptr<qint64> bytesRead;
  qint64 counted = 0;  // this body's part of `buffered`
  TimerId deadline = 0;
  TimerId idle = 0;
  int redirects = 0;
  bool finished = false;
};

namespace {

using Exchange = std::shared_ptr<HttpExchange>;

bool isToken(QByteArrayView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
  });
}

bool isHeaderValue(QByteArrayView text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

int defaultPort(const QUrl& url) { return url.scheme() == QLatin1String("https") ? 443 : 80; }

// What the network stack of the platform sends unless told otherwise.
QByteArray defaultAcceptLanguage() {
  const QString locale = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
  if (locale == QLatin1String("C")) return "en,*";
  if (locale.startsWith(QLatin1String("en-"))) return (locale + QLatin1String(",*")).toLatin1();
  return (locale + QLatin1String(",en,*")).toLatin1();
}

// The request's head and body as they go on the wire; nothing when the
// request cannot be sent as it is.
std::optional<QByteArray> wireRequest(const HttpExchange& x) {
  const HttpRequest& r = x.request;
  if (!isToken(r.method)) return std::nullopt;
  QByteArray target = x.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
  if (!target.startsWith('/')) target.prepend('/');
  QByteArray host = x.url.host(QUrl::FullyEncoded).toLatin1();
  if (host.contains(':')) host = '[' + host + ']';
  if (x.url.port(defaultPort(x.url)) != defaultPort(x.url)) host += ':' + QByteArray::number(x.url.port());

  QByteArray out = r.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
  for (const auto& [name, value] : r.headers) {
    if (!isToken(name) || !isHeaderValue(value)) return std::nullopt;
    // The framing of the exchange is the transport's own.
    const QByteArray lower = name.toLower();
    if (lower == "host" || lower == "content-length" || lower == "transfer-encoding" || lower == "connection") continue;
    out += name + ": " + value + "\r\n";
  }
  if (r.body || r.method == "POST" || r.method == "PUT")
    out += "Content-Length: " + QByteArray::number(r.body ? r.body->size() : 0) + "\r\n";
  out += "Connection: close\r\n";
  if (!r.hasHeader("Accept-Language")) out += "Accept-Language: " + defaultAcceptLanguage() + "\r\n";
  if (!r.hasHeader("User-Agent")) out += "User-Agent: Mozilla/5.0\r\n";
  out += "\r\n";
  if (r.body) out += *r.body;
  return out;
}

// Closes the socket at once: nothing more is read from it.
void dropSocket(HttpExchange& x) {
  if (QTcpSocket* s = x.socket) {
    x.socket = nullptr;
    s->abort();
    s->deleteLater();
  }
  *x.buffered -= x.counted;
  x.counted = 0;
  x.reader.reset();
}

void complete(const Exchange& x, HttpReply reply) {
  if (x->finished) return;
  x->finished = true;
  if (x->deadline) x->scheduler->cancel(x->deadline);
  if (x->idle) x->scheduler->cancel(x->idle);
  x->deadline = x->idle = 0;
  dropSocket(*x);
  if (auto done = std::move(x->done)) done(std::move(reply));
}

void fail(const Exchange& x, const QString& why) { complete(x, {false, 0, {}, why}); }

// The transfer time-out: no byte moving for that long ends the exchange.
void armIdle(const Exchange& x) {
  if (x->finished || x->request.transferTimeoutMs <= 0) return;
  if (x->idle) x->scheduler->cancel(x->idle);
  x->idle = x->scheduler->singleShot(x->request.transferTimeoutMs / 1000.0, [x] {
    x->idle = 0;
    fail(x, QStringLiteral("no data moved within the transfer time"));
  });
}

void connectExchange(const Exchange& x);

// A same-origin redirect goes on as a new exchange on a new connection; one
// elsewhere ends the request.
bool followRedirect(const Exchange& x, int status) {
  if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return false;
  const QByteArray location = x->reader->header("Location");
  if (location.isEmpty()) return false;
  const QUrl next = x->url.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
  const bool sameOrigin = next.isValid() && next.scheme() == x->url.scheme() &&
                          next.host().compare(x->url.host(), Qt::CaseInsensitive) == 0 &&
                          next.port(defaultPort(next)) == x->url.port(defaultPort(x->url));
  if (!sameOrigin) {
    fail(x, QStringLiteral("redirected to another origin"));
    return true;
  }
  if (++x->redirects > QtHttpTransport::kMaxRedirects) {
    fail(x, QStringLiteral("too many redirects"));
    return true;
  }
  // 303, and 301/302 after a POST, go on as GET without the body.
  if ((status == 303 && x->request.method != "HEAD") ||
      ((status == 301 || status == 302) && x->request.method == "POST")) {
    x->request.method = "GET";
    x->request.body.reset();
  }
  x->url = next;
  dropSocket(*x);
  connectExchange(x);
  return true;
}

// After the reader took in bytes: counts the body against the shared budget
// and ends the exchange when the reply is done or failed. False once the
// socket is no longer to be read.
bool afterFeed(const Exchange& x) {
  HttpReplyReader& reader = *x->reader;
  if (reader.state() == HttpReplyReader::State::failed) {
    fail(x, reader.error());
    return false;
  }
  const qint64 grown = reader.body().size() - x->counted;
  x->counted += grown;
  *x->buffered += grown;
  if (*x->buffered > kMaxReplyBytes) {
    fail(x, QStringLiteral("replies in flight larger than the allowed size"));
    return false;
  }
  if (reader.state() != HttpReplyReader::State::done) return true;
  const int status = reader.status();
  if (followRedirect(x, status)) return false;
  // An HTTP error status with a body still counts as a delivered reply:
  // the envelope decides, not the status code.
  complete(x, {true, status, reader.takeBody(), {}});
  return false;
}

void drain(const Exchange& x, QTcpSocket* s) {
  while (!x->finished && x->socket == s && s->bytesAvailable() > 0) {
    const QByteArray bytes = s->read(std::min(s->bytesAvailable(), QtHttpTransport::kReadBufferBytes));
    *x->bytesRead += bytes.size();
    x->reader->feed(bytes);
    if (!afterFeed(x)) return;
  }
}

void connectExchange(const Exchange& x) {
  const std::optional<QByteArray> wire = wireRequest(*x);
  if (!wire) return fail(x, QStringLiteral("request not valid as HTTP"));
  const bool tls = x->url.scheme() == QLatin1String("https");
  // Plain http needs no TLS library: only https makes a TLS socket.
  QTcpSocket* s = tls ? new QSslSocket(x->socketParent) : new QTcpSocket(x->socketParent);
  // The socket stops reading from the kernel once this much waits unread:
  // the peer is paced by how fast the reply is taken in.
  s->setReadBufferSize(QtHttpTransport::kReadBufferBytes);
  x->socket = s;
  x->reader.emplace(x->limit, x->request.method == "HEAD");

  const auto live = [x, s] { return !x->finished && x->socket == s; };
  const auto sendRequest = [x, s, live, wire = *wire] {
    if (!live()) return;
    s->write(wire);
    armIdle(x);
  };
  if (tls)
    QObject::connect(static_cast<QSslSocket*>(s), &QSslSocket::encrypted, s, sendRequest);
  else
    QObject::connect(s, &QAbstractSocket::connected, s, sendRequest);
  QObject::connect(s, &QIODevice::bytesWritten, s, [x, live] {
    if (live()) armIdle(x);
  });
  QObject::connect(s, &QIODevice::readyRead, s, [x, s, live] {
    if (!live()) return;
    armIdle(x);
    drain(x, s);
  });
  const auto closed = [x, s, live] {
    if (!live()) return;
    drain(x, s);
    if (!live()) return;
    x->reader->end();
    afterFeed(x);
  };
  QObject::connect(s, &QAbstractSocket::disconnected, s, closed);
  QObject::connect(s, &QAbstractSocket::errorOccurred, s, [x, s, live, closed](QAbstractSocket::SocketError e) {
    if (!live()) return;
    if (e == QAbstractSocket::RemoteHostClosedError) return closed();
    fail(x, s->errorString());
  });
  const QString host = x->url.host();
  const auto port = static_cast<quint16>(x->url.port(defaultPort(x->url)));
  if (tls)
    static_cast<QSslSocket*>(s)->connectToHostEncrypted(host, port);
  else
    s->connectToHost(host, port);
}

}  // namespace

QtHttpTransport::QtHttpTransport(Scheduler* deadlines)
    : ownScheduler_(deadlines ? nullptr : std::make_unique<QtScheduler>()),
      scheduler_(deadlines ? *deadlines : *ownScheduler_) {}

QtHttpTransport::~QtHttpTransport() {
  // Nothing of an exchange runs after its transport: the sockets go with
  // sockets_, the timers here.
  for (const auto& weak : inFlight_) {
    if (const Exchange x = weak.lock()) {
      x->finished = true;
      if (x->deadline) scheduler_.cancel(x->deadline);
      if (x->idle) scheduler_.cancel(x->idle);
    }
  }
}

void QtHttpTransport::send(const HttpRequest& request, std::function<void(HttpReply)> done) {
  auto x = std::make_shared<HttpExchange>();
  x->request = request;
  x->url = QUrl(request.url, QUrl::StrictMode);
  x->done = std::move(done);
  x->scheduler = &scheduler_;
  x->socketParent = &sockets_;
  x->limit = request.maxReplyBytes > 0 ? std::min(request.maxReplyBytes, kMaxReplyBytes) : kMaxReplyBytes;
  x->buffered = buffered_;
  x->bytesRead = bytesRead_;
  std::erase_if(inFlight_, [](const std::weak_ptr<HttpExchange>& w) { return w.expired(); });
  inFlight_.push_back(x);

  const QString scheme = x->url.scheme();
  if (!x->url.isValid() || x->url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !wireRequest(*x)) {
    // Never from inside send: the caller's state is not ready for it.
    QMetaObject::invokeMethod(
        &sockets_, [x] { fail(x, QStringLiteral("request not valid as HTTP")); }, Qt::QueuedConnection);
    return;
  }
  if (request.deadlineMs > 0)
    x->deadline = scheduler_.singleShot(request.deadlineMs / 1000.0, [x] {
      x->deadline = 0;
      fail(x, QStringLiteral("no whole reply within the request's time"));
    });
  armIdle(x);
  connectExchange(x);
}

}  // namespace qm
