#pragma once
// What the service client needs to address and authorise a request. The
// application has one writer of these values; the client only reads them.
#include <QString>

namespace qm {

class CredentialsProvider {
 public:
  virtual ~CredentialsProvider() = default;
  // Prefix of every service request; ends in "/api/".
  virtual QString serviceBaseAddress() const = 0;
  // The bearer credential: the push token as lower-case hex (empty before
  // the first token exists).
  virtual QString deviceToken() const = 0;
};

// Fixed values, for tools and tests that talk to the service directly.
class FixedCredentials final : public CredentialsProvider {
 public:
  FixedCredentials(QString baseAddress, QString token) : base_(std::move(baseAddress)), token_(std::move(token)) {}
  QString serviceBaseAddress() const override { return base_; }
  QString deviceToken() const override { return token_; }
  void setDeviceToken(QString token) { token_ = std::move(token); }

 private:
  QString base_;
  QString token_;
};

}  // namespace qm
