#pragma once
// The client of the Quillmark service: addressing, headers, JSON bodies, the
// reachability check, and the standard call pattern every screen follows.
#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "platform/HttpTransport.h"
#include "platform/Reachability.h"
#include "service/Credentials.h"
#include "service/Json.h"

namespace qm {

struct ServiceRequest {
  QString path;                       // appended to the base address exactly as written
  QByteArray method;                  // "GET", "POST", "PUT", "DELETE"
  std::optional<QJsonObject> params;  // sent as a JSON body whatever the method
};

class ServiceClient {
 public:
  // Every request gets this transfer time-out; running out is a transport
  // failure.
  static constexpr int kTransferTimeoutMs = 60'000;
  // The largest service reply taken in: the transport's own cap. The logs
  // reply of a contact with 100,000 sessions, online many times an hour
  // for a year or more, is about 13 MiB, and is still read (decoding it
  // takes a fraction of a frame per megabyte).
  static constexpr qint64 kMaxServiceReplyBytes = kMaxReplyBytes;

  ServiceClient(HttpTransport& transport, Reachability& reachability, const CredentialsProvider& credentials)
      : transport_(transport), reachability_(reachability), credentials_(credentials) {}

  // The request as it goes on the wire.
  HttpRequest buildRequest(const ServiceRequest& request) const;

  // Sends one request; calls `done` exactly once, on the main thread.
  void sendServiceRequest(const ServiceRequest& request, std::function<void(HttpReply)> done);

  // Whether a request may go: always to a service on this machine (the
  // development service on loopback works with no network at all), else
  // when the system reports a usable network path.
  bool isNetworkReachable();

 private:
  HttpTransport& transport_;
  Reachability& reachability_;
  const CredentialsProvider& credentials_;
};

// What a screen offers the standard call pattern: its progress overlay and
// its alert.
class CallPresenter {
 public:
  virtual ~CallPresenter() = default;
  virtual void showProgress() = 0;
  virtual void dismissProgress(double afterSeconds) = 0;
  virtual void showAlert(const QString& title, const QString& message) = 0;
};

enum class ReplyOutcome { success, refusal, failure };

struct CallHandlers {
  // `error` read "false". The body is handed over for strict decoding.
  std::function<void(const JsonReply& reply, const QByteArray& body)> success;
  // `error` present and not "false", absent, or the body is not JSON.
  std::function<void(const JsonReply& reply)> refusal;
  // Transport failure (no connection, time-out, oversize or empty reply).
  std::function<void()> failure;
  // The reply's process-wide effects (log-in state, link state, tokens):
  // run first, whether or not the screen that asked still exists. `reply`
  // is null for a transport failure.
  std::function<void(ReplyOutcome outcome, const JsonReply* reply)> effects = {};
};

// The standard call pattern: show progress; without a network path alert
// "Please check network connection." and send nothing; else send, read
// `error` as text and dispatch; dismiss the progress 0.1 s after the reply.
// Once `owner` is gone (the screen was closed meanwhile) only the effects
// run.
void runServiceCall(ServiceClient& client, CallPresenter& presenter, QObject* owner, const ServiceRequest& request,
                    CallHandlers handlers);

}  // namespace qm
