#pragma once
// Settings keys shared by all screens, and the service date formatter.
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "base/Timestamp.h"

namespace qm {

class ServiceDateFormatter {
 public:
  // Parses "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ" (ISO-8601 calendar, GMT,
  // en_US_POSIX) exactly; anything else gives no value.
  std::optional<Date> parse(std::string_view text) const { return parseServiceTimestamp(text); }
  QString format(Date d) const { return QString::fromStdString(formatServiceTimestamp(d)); }
};

struct UserDefaultsKeys {
  static constexpr QLatin1StringView GET_UUID{"GET_UUID"};
  static constexpr QLatin1StringView GET_DeviceToken{"GET_DeviceToken"};
  static constexpr QLatin1StringView loginSuccess{"loginSuccess"};
  static constexpr QLatin1StringView Introshowed{"Introshowed"};
  static constexpr QLatin1StringView DeleteTime{"DeleteTime"};
  static constexpr QLatin1StringView AddDeleteTime{"AddDeleteTime"};
  static constexpr QLatin1StringView ContactAdded3{"3ContactAdded"};
  static constexpr QLatin1StringView Passcode{"Passcode"};
  static constexpr QLatin1StringView Passcode_On{"Passcode_On"};
  static constexpr QLatin1StringView Passcode_Set{"Passcode_Set"};
  static constexpr QLatin1StringView Question{"Question"};
  static constexpr QLatin1StringView Answer{"Answer"};
  static constexpr QLatin1StringView FaceID_On{"FaceID_On"};
  static constexpr QLatin1StringView RateGiven{"RateGiven"};
  static constexpr QLatin1StringView dontLike{"dontLike"};
  static constexpr QLatin1StringView processCompletedCount{"processCompletedCount"};
  static constexpr QLatin1StringView lastVersionPromptedForReview{"lastVersionPromptedForReview"};
  static constexpr QLatin1StringView DetoxSwitch_On{"DetoxSwitch_On"};
  static constexpr QLatin1StringView DetailText_lbl{"DetailText_lbl"};
  // The window's size as the user last left it (in logical pixels).
  static constexpr QLatin1StringView WindowWidth{"WindowWidth"};
  static constexpr QLatin1StringView WindowHeight{"WindowHeight"};

  // Cloud key of the identity.
  static constexpr QLatin1StringView CloudIdentity{"u8"};

  // Keys whose values are secrets: kept in the secret store, never in the
  // settings file.
  static bool isSecret(QStringView key) { return key == GET_DeviceToken || key == Passcode || key == Answer; }
  static QStringList secretKeys() { return {GET_DeviceToken, Passcode, Answer}; }

  static const ServiceDateFormatter& serviceDateFormatter() {
    static const ServiceDateFormatter formatter;
    return formatter;
  }
};

}  // namespace qm
