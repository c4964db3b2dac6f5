#pragma once
// The link state of the user's account as the app knows it: the one reader
// of the "/user/info" reply and the one writer of its process-wide record
// (`AppGlobals::phoneConnected`, `ownAccountId`). The four linking screens
// and the contact list check the link through it.
#include <QByteArray>
#include <functional>

#include "app/AppGlobals.h"
#include "service/Replies.h"
#include "service/ServiceClient.h"

namespace qm {

class LinkStatus {
 public:
  // Whether a check also records the account's own id (the contact list
  // reads it; the linking screens leave it as it is).
  enum class AccountId { keep, record };

  explicit LinkStatus(AppGlobals& globals) : globals_(globals) {}

  // The state a "/user/info" reply that succeeded tells. A reply that does
  // not decode tells what one without those members does: linked, with no
  // account id and no QR address.
  static LinkState read(const QByteArray& body);

  // Records the state process-wide.
  void record(const LinkState& state, AccountId accountId);

  // The handlers of one check: the state is recorded whether or not the
  // screen that asked is still there; then `answered` gets the state, or
  // `failed` runs for a refusal or a transport failure.
  CallHandlers check(std::function<void(const LinkState& state)> answered, std::function<void()> failed,
                     AccountId accountId = AccountId::keep);

 private:
  AppGlobals& globals_;
};

}  // namespace qm
