#pragma once
#include "platform/KeyValueStores.h"
#include "platform/PushChannel.h"
#include "platform/Scheduler.h"

namespace qm {

// Desktop stand-in for the platform's push registration: a random 32-byte
// token made once, kept in the secret store, and delivered at every launch
// as the platform would deliver its token.
class LinuxPushChannel : public PushChannel {
 public:
  LinuxPushChannel(SecretStore& secrets, Scheduler& scheduler) : secrets_(secrets), scheduler_(scheduler) {}
  void registerForRemoteNotifications() override;

  static constexpr const char* kTokenKey = "PushChannelToken";

 private:
  SecretStore& secrets_;
  Scheduler& scheduler_;
};

}  // namespace qm
