#pragma once
// The support conversation: one per user, text only. The limits of what a
// user may send and keep, the canned first answer, and the checks of a
// message text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qmdev/Clock.h"

namespace qmdev {

// A message text has 1 to this many characters (code points) once white
// space at both ends is trimmed.
inline constexpr std::size_t kSupportMaxTextChars = 2000;
// Each user keeps at most this many messages; a new one drops the oldest.
inline constexpr std::size_t kSupportMaxMessagesPerUser = 500;
// The first message of a user is answered this many real seconds later
// (times the clock's speed on the service's clock).
inline constexpr double kSupportReplyDelaySeconds = 3.0;
// The push's alert shows at most this many characters of the answer.
inline constexpr std::size_t kSupportAlertChars = 100;

inline constexpr std::string_view kSupportCannedReply =
    "Thanks for your message! Our support team has received it and will answer here, usually within a day.";

// A support message as the service stores and sends it.
struct SupportMessage {
  std::int64_t id = 0;
  std::int64_t userId = 0;
  std::string from;  // "user" or "support"
  std::string text;
  Millis sentAt = 0;
};

// The text a user sends, trimmed of spaces, tabs and line breaks at both
// ends. Throws Refusal(400) when it is not valid UTF-8, is empty once
// trimmed, is longer than kSupportMaxTextChars characters, or holds a
// control character other than a line break or a tab.
std::string checkedSupportText(std::string_view text);

// Where a text others will show (a contact's name) is wrong: "" when it is
// valid UTF-8 without control characters other than a line break or a tab,
// else the reason for the refusal.
std::string displayTextProblem(std::string_view text);

// The alert of a support push: "Support: " and the start of the text on one
// line, cut after kSupportAlertChars characters with "…".
std::string supportAlert(std::string_view text);

}  // namespace qmdev
