#include "service/ServiceClient.h"

#include <QUrl>

#include "base/Localization.h"

namespace qm {

HttpRequest ServiceClient::buildRequest(const ServiceRequest& request) const {
  HttpRequest http;
  http.url = credentials_.serviceBaseAddress() + request.path;
  http.method = request.method;
  http.transferTimeoutMs = kTransferTimeoutMs;
  // A service that sends a byte now and then never lets the transfer
  // time-out run out: the whole call has the same time at most.
  http.deadlineMs = kTransferTimeoutMs;
  http.maxReplyBytes = kMaxServiceReplyBytes;
  if (!request.path.contains(QLatin1String("login"))) {
    http.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + credentials_.deviceToken().toUtf8()));
    http.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
  }
  if (request.params) {
    http.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    http.body = toJsonBody(*request.params);
  }
  return http;
}

bool ServiceClient::isNetworkReachable() {
  if (isLoopbackHost(QUrl(credentials_.serviceBaseAddress()).host())) return true;
  return reachability_.isReachable();
}

void ServiceClient::sendServiceRequest(const ServiceRequest& request, std::function<void(HttpReply)> done) {
  transport_.send(buildRequest(request), std::move(done));
}

void runServiceCall(ServiceClient& client, CallPresenter& presenter, QObject* owner, const ServiceRequest& request,
                    CallHandlers handlers) {
  presenter.showProgress();
  if (!client.isNetworkReachable()) {
    presenter.dismissProgress(0.1);
    presenter.showAlert(Tr::L("Please check network connection."), QString());
    return;
  }
  QPointer<QObject> guard(owner);
  CallPresenter* p = &presenter;
  client.sendServiceRequest(request, [guard, p, h = std::move(handlers)](HttpReply reply) {
    if (!reply.ok || reply.body.isEmpty()) {
      if (h.effects) h.effects(ReplyOutcome::failure, nullptr);
      if (guard && h.failure) h.failure();
    } else {
      const JsonReply json(reply.body);
      const ReplyOutcome outcome = json.succeeded() ? ReplyOutcome::success : ReplyOutcome::refusal;
      if (h.effects) h.effects(outcome, &json);
      if (!guard) return;
      if (outcome == ReplyOutcome::success) {
        if (h.success) h.success(json, reply.body);
      } else if (h.refusal) {
        h.refusal(json);
      }
    }
    if (guard) p->dismissProgress(0.1);
  });
}

}  // namespace qm
