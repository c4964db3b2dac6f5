#include "app/LinkStatus.h"

namespace qm {

LinkState LinkStatus::read(const QByteArray& body) { return decodeLinkState(body).value_or(LinkState{}); }

void LinkStatus::record(const LinkState& state, AccountId accountId) {
  if (accountId == AccountId::record) globals_.ownAccountId = state.ownAccountId();
  globals_.phoneConnected = state.isLinked();
}

CallHandlers LinkStatus::check(std::function<void(const LinkState& state)> answered, std::function<void()> failed,
                               AccountId accountId) {
  CallHandlers handlers;
  handlers.effects = [this, accountId](ReplyOutcome outcome, const JsonReply* reply) {
    if (outcome == ReplyOutcome::success) record(read(reply->body()), accountId);
  };
  handlers.success = [answered = std::move(answered)](const JsonReply&, const QByteArray& body) {
    if (answered) answered(read(body));
  };
  handlers.refusal = [failed](const JsonReply&) {
    if (failed) failed();
  };
  handlers.failure = [failed] {
    if (failed) failed();
  };
  return handlers;
}

}  // namespace qm
