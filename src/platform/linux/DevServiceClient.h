#pragma once
// The development service's own pages, beside its API: "dev/unlink",
// "dev/pair/CODE", "dev/link/TOKEN", "dev/otp/ID", what a user would do on
// the phone. The tour and the end-to-end tests reach them through this one
// client, over the HttpTransport seam; nothing here blocks.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/HttpTransport.h"

namespace qm {

class DevServiceClient {
 public:
  // `serviceBase` is the service's API address, ending in "api/".
  DevServiceClient(HttpTransport& http, QString serviceBase);

  // The address of the development page `path` ("dev/pair/1234ABCD").
  QString pageAddress(const QString& path) const;

  // One request to `address` (a page address or a link the service gave);
  // `token` empty sends no Authorization header, a POST goes with an
  // empty body. `done` is called once with the reply.
  void send(const QByteArray& method, const QString& address, const QString& token,
            std::function<void(HttpReply)> done) const;

  // Whether the page did what was asked.
  static bool succeeded(const HttpReply& reply) { return reply.ok && reply.status == 200; }

  // Seconds without a byte moving after which a request fails.
  static constexpr int kTransferTimeoutMs = 10000;

 private:
  HttpTransport& http_;
  QString origin_;
};

}  // namespace qm
