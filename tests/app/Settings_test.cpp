/*
 * Checks that each setting lands in the right one of two stores, and how the passcode lock reads
 * and writes its state on top of them. Every test builds its own Stores, acts through Settings or
 * PasscodeSettings, and then looks straight into the stores' values to see where something went.
 * The parameterized cases set up the flag and the secret separately, so that the two can disagree.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/CaseNames.h"
#include "support/Fakes.h"

#include "app/PasscodeSettings.h"
#include "app/Settings.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

struct Stores {
  test::MemorySettingsStore plain;
  test::MemorySecretStore secrets;
  // Takes both stores, so it is declared after them: members are initialised in the order of their
  // declaration.
  Settings settings{plain, secrets};
};

// Every key of the table is written with its own type through the settings
// and lands, under its stored name, in the store the table names.
TEST(SettingKeys, EachKeyOnceInItsOwnStore) {
  // insert() reports false in `second` for a name that is already there, which catches two keys
  // sharing one stored name.
  std::set<QString> names;
  for (const SettingKey& key : K::table) EXPECT_TRUE(names.insert(key.name).second) << key.name.data();
  // The secrets files already hold: their names stay.
  EXPECT_EQ(K::secretKeys(), (QStringList{"GET_DeviceToken", "Passcode", "Answer"}));

  Stores s;
  const Date when = Date{} + std::chrono::hours(1);
  for (const SettingKey& key : K::table) {
    const QString name = key.name;
    switch (key.type) {
      case SettingType::boolean:
        // Each type is read once before it is written, to pin what an unset key gives: false, 0,
        // or no value for text and dates.
        EXPECT_FALSE(s.settings.getBool(name)) << key.name.data();
        s.settings.setBool(name, true);
        EXPECT_TRUE(s.settings.getBool(name)) << key.name.data();
        break;
      case SettingType::integer:
        EXPECT_EQ(s.settings.getInt(name), 0) << key.name.data();
        s.settings.setInt(name, 7);
        EXPECT_EQ(s.settings.getInt(name), 7) << key.name.data();
        break;
      case SettingType::text:
        EXPECT_FALSE(s.settings.getText(name)) << key.name.data();
        s.settings.setText(name, QStringLiteral("x"));
        EXPECT_EQ(s.settings.getText(name), QStringLiteral("x")) << key.name.data();
        break;
      case SettingType::dates:
        EXPECT_FALSE(s.settings.getDates(name)) << key.name.data();
        s.settings.setDates(name, {when});
        EXPECT_EQ(s.settings.getDates(name), std::vector<Date>{when}) << key.name.data();
        break;
    }
    // Both stores are checked for each key, so a secret that also leaked into the plain settings
    // would fail.
    const bool secret = key.store == SettingStore::secrets;
    EXPECT_EQ(s.secrets.values.contains(name), secret) << key.name.data();
    EXPECT_EQ(s.plain.values.contains(name), !secret) << key.name.data();
  }
}

struct StoredCase {
  const char* name;
  bool set;     // Passcode_Set
  bool stored;  // a passcode in the secret store
  // The store is locked and reading the passcode fails, whether or not a value is there.
  bool unreadable;
  PasscodeSettings::Stored expected;
  bool isSet;
};

class PasscodeStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(PasscodeStored, AnUnreadablePasscodeIsNotAnAbsentOne) {
  const StoredCase& c = GetParam();
  Stores s;
  // Written past PasscodeSettings, which would set flag and passcode together.
  s.plain.setBool(K::Passcode_Set, c.set);
  if (c.stored) s.secrets.values[K::Passcode] = QStringLiteral("1234");
  if (c.unreadable) s.secrets.lockWithUnreadable({K::Passcode});
  const PasscodeSettings lock(s.settings);
  EXPECT_EQ(lock.stored(), c.expected);
  EXPECT_EQ(lock.isSet(), c.isSet);
}

using Stored = PasscodeSettings::Stored;
// The lock counts as set when the flag is on and the passcode is not known to be missing. An
// unreadable one therefore still counts (true), or a locked keyring would open the application,
// while an absent one does not (false). A passcode without the flag is not set either.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasscodeStored,
    ::testing::Values(StoredCase{"set and stored", true, true, false, Stored::present, true},
                      StoredCase{"set, gone from the store", true, false, false, Stored::absent, false},
                      StoredCase{"set, keyring locked", true, true, true, Stored::unreadable, true},
                      StoredCase{"never set", false, true, false, Stored::present, false}),
    test::ByName());

TEST(PasscodeSettingsWrites, StoreTurnsTheLockOnAndTurnOffKeepsThePasscode) {
  Stores s;
  PasscodeSettings lock(s.settings);
  lock.setFaceIdOn(true);
  lock.store(QStringLiteral("1234"), QStringLiteral("Pet?"), QStringLiteral("Rex"));
  // Nothing is left waiting to be flushed once store() returns, so the lock survives a sudden end
  // of the process.
  EXPECT_EQ(s.plain.writesSinceFlush, 0);
  EXPECT_TRUE(lock.isOn());
  EXPECT_TRUE(lock.wasSet());
  EXPECT_EQ(s.secrets.values.value(K::Passcode), QStringLiteral("1234"));
  EXPECT_EQ(s.secrets.values.value(K::Answer), QStringLiteral("Rex"));
  EXPECT_EQ(lock.question(), QStringLiteral("Pet?"));
  EXPECT_FALSE(s.plain.values.contains(K::Passcode));

  lock.turnOff();
  EXPECT_FALSE(lock.isOn());
  EXPECT_FALSE(lock.faceIdOn());
  // Turning off clears the lock and Face ID only; the passcode and the mark that it was once set
  // remain.
  EXPECT_TRUE(lock.wasSet());
  EXPECT_EQ(lock.passcode(), QStringLiteral("1234"));
  // The static form needs only the plain store, so the secrets are not touched for this question.
  EXPECT_TRUE(PasscodeSettings::isOn(s.plain) == false);
}

}  // namespace
}  // namespace qm
