#pragma once
// Settings keys shared by all screens, and the service date formatter.
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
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

// Where a setting lives: the settings file, or the secret store (never the
// settings file).
enum class SettingStore { settings, secrets };
// How a setting is read and written (SettingsStore's getBool, getInt,
// getText, getDates). An unstored setting reads as its type's default:
// false, 0, no text, no list.
enum class SettingType { boolean, integer, text, dates };

struct SettingKey {
  QLatin1StringView name;  // the stored name: files on disk keep it
  SettingType type;
  SettingStore store;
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

  // Every local setting with its type and its store, once. Owners of a
  // group: app/PasscodeSettings (the passcode lock), contacts/
  // DeletionBookkeeping (the deletion and addition times).
  static constexpr std::array<SettingKey, 21> table{{
      {GET_UUID, SettingType::text, SettingStore::settings},
      {GET_DeviceToken, SettingType::text, SettingStore::secrets},
      {loginSuccess, SettingType::boolean, SettingStore::settings},
      {Introshowed, SettingType::boolean, SettingStore::settings},
      {DeleteTime, SettingType::dates, SettingStore::settings},
      {AddDeleteTime, SettingType::dates, SettingStore::settings},
      {ContactAdded3, SettingType::boolean, SettingStore::settings},
      {Passcode, SettingType::text, SettingStore::secrets},
      {Passcode_On, SettingType::boolean, SettingStore::settings},
      {Passcode_Set, SettingType::boolean, SettingStore::settings},
      {Question, SettingType::text, SettingStore::settings},
      {Answer, SettingType::text, SettingStore::secrets},
      {FaceID_On, SettingType::boolean, SettingStore::settings},
      {RateGiven, SettingType::boolean, SettingStore::settings},
      {dontLike, SettingType::boolean, SettingStore::settings},
      {processCompletedCount, SettingType::integer, SettingStore::settings},
      {lastVersionPromptedForReview, SettingType::text, SettingStore::settings},
      {DetoxSwitch_On, SettingType::boolean, SettingStore::settings},
      {DetailText_lbl, SettingType::text, SettingStore::settings},
      {WindowWidth, SettingType::integer, SettingStore::settings},
      {WindowHeight, SettingType::integer, SettingStore::settings},
  }};

  // Keys whose values are secrets: kept in the secret store, never in the
  // settings file.
  static bool isSecret(QStringView key) {
    return std::any_of(table.begin(), table.end(),
                       [key](const SettingKey& k) { return k.store == SettingStore::secrets && key == k.name; });
  }
  static QStringList secretKeys() {
    QStringList keys;
    for (const SettingKey& k : table)
      if (k.store == SettingStore::secrets) keys.append(k.name);
    return keys;
  }

  static const ServiceDateFormatter& serviceDateFormatter() {
    static const ServiceDateFormatter formatter;
    return formatter;
  }
};

}  // namespace qm
