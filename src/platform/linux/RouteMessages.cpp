#include "platform/linux/RouteMessages.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cstring>

namespace qm {

namespace {

// Fields are copied out, never read in place: the bytes need not be aligned.
template <class T>
T at(QByteArrayView bytes, qsizetype offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

struct RouteFacts {
  bool valid = false;
  bool isDefault = false;
};

// The route message in `payload` (what follows its header).
RouteFacts readRoute(QByteArrayView payload) {
  if (payload.size() < qsizetype(sizeof(rtmsg))) return {};
  const auto route = at<rtmsg>(payload, 0);
  std::uint32_t table = route.rtm_table;
  // The attributes follow the aligned route header, as RTM_RTA places them;
  // RTA_OK's bounds: a whole attribute header whose length stays inside.
  qsizetype offset = NLMSG_ALIGN(sizeof(rtmsg));
  while (payload.size() - offset >= qsizetype(sizeof(rtattr))) {
    const auto attribute = at<rtattr>(payload, offset);
    if (attribute.rta_len < sizeof(rtattr) || attribute.rta_len > payload.size() - offset) return {};
    if (attribute.rta_type == RTA_TABLE) {
      // Tables past 255 are named only here (rtm_table says RT_TABLE_COMPAT).
      if (attribute.rta_len < RTA_LENGTH(sizeof(std::uint32_t))) return {};
      table = at<std::uint32_t>(payload, offset + RTA_LENGTH(0));
    }
    offset += RTA_ALIGN(attribute.rta_len);
  }
  const bool family = route.rtm_family == AF_INET || route.rtm_family == AF_INET6;
  return {true, family && route.rtm_dst_len == 0 && route.rtm_type == RTN_UNICAST && table == RT_TABLE_MAIN};
}

}  // namespace

RouteDatagram readRouteDatagram(QByteArrayView bytes, std::uint32_t dumpSeq, std::uint32_t portId) {
  RouteDatagram out;
  qsizetype offset = 0;
  while (offset < bytes.size()) {
    // NLMSG_OK's bounds: a whole header whose length stays inside.
    const qsizetype left = bytes.size() - offset;
    if (left < qsizetype(sizeof(nlmsghdr))) {
      out.malformed = true;
      break;
    }
    const auto header = at<nlmsghdr>(bytes, offset);
    if (header.nlmsg_len < sizeof(nlmsghdr) || header.nlmsg_len > left) {
      out.malformed = true;
      break;
    }
    const QByteArrayView payload = bytes.sliced(offset + NLMSG_HDRLEN, header.nlmsg_len - NLMSG_HDRLEN);
    // Replies to this socket carry its port id; those of an earlier dump are
    // left alone. Notifications carry 0 or the id of whoever made the change.
    const bool toUs = header.nlmsg_pid == portId;
    const bool ofDump = toUs && dumpSeq != 0 && header.nlmsg_seq == dumpSeq;
    if (ofDump && (header.nlmsg_flags & NLM_F_DUMP_INTR)) out.dumpInterrupted = true;
    switch (toUs && !ofDump ? NLMSG_NOOP : header.nlmsg_type) {
      case NLMSG_DONE:
        if (ofDump) out.dumpDone = true;
        break;
      case NLMSG_ERROR:
        if (payload.size() < qsizetype(sizeof(int))) {
          out.malformed = true;
          return out;
        }
        // Error 0 is an acknowledgement.
        if (ofDump && at<int>(payload, 0) != 0) out.dumpFailed = true;
        break;
      case NLMSG_OVERRUN:
        out.overrun = true;
        break;
      case RTM_NEWROUTE:
      case RTM_DELROUTE: {
        const RouteFacts route = readRoute(payload);
        if (!route.valid) {
          out.malformed = true;
          return out;
        }
        if (!route.isDefault) break;
        if (!ofDump)
          out.defaultRouteChanged = true;
        else if (header.nlmsg_type == RTM_NEWROUTE)
          ++out.dumpDefaultRoutes;
        break;
      }
      default:
        break;
    }
    // The last message of a datagram may go without its padding.
    offset += qMin<qsizetype>(NLMSG_ALIGN(header.nlmsg_len), left);
  }
  return out;
}

std::uint32_t DefaultRouteState::startDump() {
  if (++lastSeq_ == 0) lastSeq_ = 1;
  dumpSeq_ = lastSeq_;
  dumpDefaultRoutes_ = 0;
  dumpUnsettled_ = false;
  pending_ = false;
  return dumpSeq_;
}

void DefaultRouteState::dumpNotSent() {
  dumpSeq_ = 0;
  pending_ = true;
}

void DefaultRouteState::take(QByteArrayView datagram) {
  const RouteDatagram read = readRouteDatagram(datagram, dumpSeq_, portId_);
  const bool dumping = dumpSeq_ != 0;
  if (read.defaultRouteChanged) {
    answer_.reset();
    pending_ = true;
    dumpUnsettled_ = true;
  }
  if (read.overrun) lost();
  if (dumping) {
    dumpDefaultRoutes_ += read.dumpDefaultRoutes;
    if (read.dumpInterrupted) {
      dumpUnsettled_ = true;
      pending_ = true;
    }
    if (read.dumpFailed) {
      failed();
    } else if (read.dumpDone && dumpSeq_ != 0) {
      // Routes found are there; their absence counts only from a dump that
      // nothing disturbed.
      if (dumpDefaultRoutes_ > 0)
        answer_ = true;
      else if (!dumpUnsettled_)
        answer_ = false;
      else
        answer_.reset();
      dumpSeq_ = 0;
      failures_ = 0;
    }
  }
  if (read.malformed) failed();
}

void DefaultRouteState::lost() {
  answer_.reset();
  dumpUnsettled_ = true;
  pending_ = true;
}

void DefaultRouteState::failed() {
  // Dumped again once; a kernel that keeps failing is asked again only
  // after the next change it announces.
  answer_.reset();
  dumpSeq_ = 0;
  if (++failures_ == 1) pending_ = true;
}

}  // namespace qm
