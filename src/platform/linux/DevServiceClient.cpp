#include "platform/linux/DevServiceClient.h"

namespace qm {

namespace {
// The pages sit at the service's origin, where "api/" begins.
QString originOf(QString serviceBase) {
  if (serviceBase.endsWith(QLatin1String("api/"))) serviceBase.chop(4);
  return serviceBase;
}
}  // namespace

DevServiceClient::DevServiceClient(HttpTransport& http, QString serviceBase)
    : http_(http), origin_(originOf(std::move(serviceBase))) {}

QString DevServiceClient::pageAddress(const QString& path) const { return origin_ + path; }

void DevServiceClient::send(const QByteArray& method, const QString& address, const QString& token,
                            std::function<void(HttpReply)> done) const {
  HttpRequest request;
  request.url = address;
  request.method = method;
  if (method == "POST") request.body = QByteArray();  // sent with its length, 0
  if (!token.isEmpty()) request.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + token.toUtf8()));
  request.transferTimeoutMs = kTransferTimeoutMs;
  http_.send(request, std::move(done));
}

}  // namespace qm
