/*
 * Checks the stores that keep settings, secrets and synchronised values, mostly by writing through
 * one store object and reading through a second one opened on the same file. The file-backed tests
 * work in a temporary folder and also look at the raw bytes, so that what a store holds in memory
 * cannot hide what reached the disk. The secret cache is tested without files: a scripted backend
 * holds each read back until the test answers it, and a virtual clock drives the load timeout.
 * That lets a test choose the order in which writes, answers, the timeout and the store's
 * destruction happen.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/Settings.h"
#include "platform/linux/AtomicFile.h"
#include "platform/linux/FileStores.h"
#include "platform/linux/SecretStores.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

// Each test gets a folder of its own. The settings path lies in a subfolder that the fixture does
// not create, so the first write has to make it.
class IniSettingsTest : public ::testing::Test {
 protected:
  QString path() const { return QDir(dir.path()).filePath("quillmark/settings.ini"); }
  // Goes round the store and reads the disk, so unflushed values do not show.
  QByteArray fileText() const {
    QByteArray out;
    readWholeFile(path(), out);
    return out;
  }
  // A failed ASSERT here leaves only this helper; the test itself runs on.
  void writeFile(const QByteArray& text) { ASSERT_TRUE(writeFileAtomically(path(), text)); }

  QTemporaryDir dir;
};

// Text and dates come back as empty optionals, but an absent flag reads as false and an absent
// count as 0, so a caller cannot tell those from stored values.
TEST_F(IniSettingsTest, FreshInstallReadsTheAbsentValues) {
  IniSettingsStore s(path());
  for (auto key : {K::loginSuccess, K::Introshowed, K::ContactAdded3, K::Passcode_On, K::Passcode_Set, K::FaceID_On,
                   K::RateGiven, K::dontLike, K::DetoxSwitch_On})
    EXPECT_FALSE(s.getBool(key)) << key.data();
  EXPECT_EQ(s.getInt(K::processCompletedCount), 0);
  for (auto key : {K::GET_UUID, K::Question, K::lastVersionPromptedForReview, K::DetailText_lbl})
    EXPECT_FALSE(s.getText(key)) << key.data();
  EXPECT_FALSE(s.getDates(K::DeleteTime));
  EXPECT_FALSE(s.getDates(K::AddDeleteTime));
}

TEST_F(IniSettingsTest, ValuesSurviveAReopenWithTheirTypes) {
  // One time has a fraction and one has none, and the newer comes first: milliseconds and list
  // order must both survive.
  const std::vector<Date> dates{parseServiceTimestamp("2026-03-10T12:00:00.250Z").value(),
                                parseServiceTimestamp("2026-03-09T08:15:00.000Z").value()};
  {
    IniSettingsStore s(path());
    s.setText(K::GET_UUID, QStringLiteral("8C0E1A52-0000-4000-8000-000000000001"));
    s.setBool(K::loginSuccess, true);
    s.setInt(K::processCompletedCount, 7);
    s.setDates(K::DeleteTime, dates);
    // An empty list is a value of its own: after the reopen the optional must be set and hold no
    // dates, unlike the unset one of a fresh install.
    s.setDates(K::AddDeleteTime, {});
    // Quotes, a backslash and a line break would each end or split a plain key=value line, so this
    // passes only if the store escapes and restores them.
    s.setText(K::Question, QStringLiteral("Name \"of\" your\\first pet?\nreally"));
    s.setText(K::DetailText_lbl, QStringLiteral("true"));  // a text that looks like a boolean
    s.flush();
  }
  IniSettingsStore s(path());
  EXPECT_EQ(s.getText(K::GET_UUID), QStringLiteral("8C0E1A52-0000-4000-8000-000000000001"));
  EXPECT_TRUE(s.getBool(K::loginSuccess));
  EXPECT_EQ(s.getInt(K::processCompletedCount), 7);
  EXPECT_EQ(s.getDates(K::DeleteTime), dates);
  ASSERT_TRUE(s.getDates(K::AddDeleteTime));
  EXPECT_TRUE(s.getDates(K::AddDeleteTime)->empty());
  EXPECT_EQ(s.getText(K::Question), QStringLiteral("Name \"of\" your\\first pet?\nreally"));
  EXPECT_EQ(s.getText(K::DetailText_lbl), QStringLiteral("true"));
  EXPECT_FALSE(s.getBool(K::DetailText_lbl));

  // Readable by a person, under the key names.
  const QByteArray text = fileText();
  // The notation carries the type: text is quoted, while flags, numbers and date lists are bare.
  // This is how the text "true" stays apart from the flag true.
  EXPECT_TRUE(text.contains("GET_UUID=\"8C0E1A52-0000-4000-8000-000000000001\"\n"));
  EXPECT_TRUE(text.contains("loginSuccess=true\n"));
  EXPECT_TRUE(text.contains("processCompletedCount=7\n"));
  EXPECT_TRUE(text.contains("DeleteTime=[2026-03-10T12:00:00.250Z, 2026-03-09T08:15:00.000Z]\n"));
}

TEST_F(IniSettingsTest, AValueOfTheWrongTypeReadsAsAbsent) {
  // Each line has a readable key with a value of another kind than the getter wants. Nothing is
  // converted: a quoted "true" is no flag, a bare 42 is no text, 1 is not true, and a quoted date
  // is not a list.
  writeFile(
      "[settings]\nloginSuccess=\"true\"\nprocessCompletedCount=true\nGET_UUID=42\nDeleteTime=[yesterday]\n"
      "AddDeleteTime=\"2026-03-10T12:00:00.000Z\"\nIntroshowed=maybe\nRateGiven=1\n");
  IniSettingsStore s(path());
  EXPECT_FALSE(s.getBool(K::loginSuccess));
  EXPECT_EQ(s.getInt(K::processCompletedCount), 0);
  EXPECT_FALSE(s.getText(K::GET_UUID));
  EXPECT_FALSE(s.getDates(K::DeleteTime));
  EXPECT_FALSE(s.getDates(K::AddDeleteTime));
  EXPECT_FALSE(s.getBool(K::Introshowed));
  EXPECT_FALSE(s.getBool(K::RateGiven));
}

TEST_F(IniSettingsTest, NothingReachesTheFileBeforeFlush) {
  IniSettingsStore s(path());
  s.setBool(K::Introshowed, true);
  // The setter has changed memory only; without a flush not even an empty file appears.
  EXPECT_FALSE(QFile::exists(path()));
  s.flush();
  EXPECT_TRUE(fileText().contains("Introshowed=true"));
}

TEST_F(IniSettingsTest, AFailedWriteLeavesTheOldFileWhole) {
  {
    IniSettingsStore s(path());
    s.setBool(K::Introshowed, true);
    s.flush();
  }
  const QByteArray before = fileText();
  // A crash after the temporary file was written but before the rename
  // leaves a stray temporary file; the settings file is untouched.
  writeFileAtomically(path() + ".tmp-999", "garbage");
  // A folder that cannot be written: the write fails, the file stays.
  QFile::setPermissions(QFileInfo(path()).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Only the read-only folder makes the write fail, so the check means something only for a user
  // bound by permissions.
  if (::geteuid() != 0) {  // root ignores directory permissions
    IniSettingsStore s(path());
    s.setBool(K::RateGiven, true);
    s.flush();
    EXPECT_EQ(fileText(), before);
  }
  // Write permission has to come back before the test ends, or the temporary folder could not
  // delete its contents.
  QFile::setPermissions(QFileInfo(path()).absolutePath(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  IniSettingsStore reopened(path());
  EXPECT_TRUE(reopened.getBool(K::Introshowed));
}

// One Settings object stands over both stores and picks by key: the token, passcode and answer go
// to the secrets, the identifier to the plain file.
TEST(SettingsRouting, SecretKeysNeverReachTheSettingsFile) {
  QTemporaryDir dir;
  IniSettingsStore plain(QDir(dir.path()).filePath("settings.ini"));
  FileSecretStore secrets(QDir(dir.path()).filePath("secrets.json"));
  Settings s(plain, secrets);
  s.setText(K::GET_DeviceToken, QStringLiteral("deadbeef"));
  s.setText(K::Passcode, QStringLiteral("1234"));
  s.setText(K::Answer, QStringLiteral("Rex"));
  s.setText(K::GET_UUID, QStringLiteral("ID"));
  s.flush();
  QByteArray ini;
  readWholeFile(plain.path(), ini);
  EXPECT_FALSE(ini.contains("deadbeef"));
  EXPECT_FALSE(ini.contains("1234"));
  EXPECT_FALSE(ini.contains("Rex"));
  // Guards the three checks above, which an empty or unread file would pass as well.
  EXPECT_TRUE(ini.contains("GET_UUID"));
  EXPECT_EQ(s.getText(K::GET_DeviceToken), QStringLiteral("deadbeef"));

  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(QDir(dir.path()).filePath("secrets.json")).constData(), &st), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner and nothing to
  // group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  FileSecretStore reopened(QDir(dir.path()).filePath("secrets.json"));
  EXPECT_EQ(reopened.get(K::GET_DeviceToken), QStringLiteral("deadbeef"));
  EXPECT_FALSE(reopened.get(QStringLiteral("other")));
}

TEST(FileCloudStore, SurvivesAReinstallAndPullsEarlierWrites) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath("cloud.json");
  {
    FileCloudStore first(file);
    first.setText(QStringLiteral("u8"), QStringLiteral("ID-1"));
    first.synchronize();
  }
  FileCloudStore second(file);
  EXPECT_EQ(second.getText(QStringLiteral("u8")), QStringLiteral("ID-1"));
  // Another installation writes; synchronize pulls it in.
  FileCloudStore other(file);
  other.setText(QStringLiteral("u8"), QStringLiteral("ID-2"));
  other.synchronize();
  // The store answers from the copy it already holds, so another writer's change stays unseen
  // until the next synchronize.
  EXPECT_EQ(second.getText(QStringLiteral("u8")), QStringLiteral("ID-1"));
  // This store has set nothing itself, so synchronising must take ID-2 over and not write its
  // older ID-1 back.
  second.synchronize();
  EXPECT_EQ(second.getText(QStringLiteral("u8")), QStringLiteral("ID-2"));
  // An unreadable file reads as an empty store, not a crash.
  ASSERT_TRUE(writeFileAtomically(file, "{not json"));
  FileCloudStore broken(file);
  EXPECT_FALSE(broken.getText(QStringLiteral("u8")));
}

// ---------------------------------------------------------------------------
// Secrets served from memory over an asynchronous backend

// A backend whose reads wait until the test answers them.
class ScriptedBackend final : public SecretBackend {
 public:
  struct Read {
    QString key;
    std::function<void(ReadStatus, const QString&)> done;
  };
  // Only queues the callback. The caller gets control back with the read still open, as with a
  // real asynchronous service.
  void read(const QString& key, std::function<void(ReadStatus, const QString&)> done) override {
    reads.push_back({key, std::move(done)});
  }
  void write(const QString& key, const QString& value) override { written[key] = value; }
  void unlock(std::function<void(bool)> done) override { unlocks.push_back(std::move(done)); }
  // Answers the oldest open read of `key`.
  void answer(const QString& key, ReadStatus status, const QString& value = {}) {
    for (auto it = reads.begin(); it != reads.end(); ++it) {
      if (it->key != key) continue;
      // The callback is moved out and its entry erased before the call, because the callback may
      // start another read, and growing the vector would invalidate the iterator.
      auto done = std::move(it->done);
      reads.erase(it);
      done(status, value);
      return;
    }
    ADD_FAILURE() << "no open read of " << key.toStdString();
  }
  std::vector<Read> reads;
  QMap<QString, QString> written;
  std::vector<std::function<void(bool)>> unlocks;
};

// Wires the store to the scripted backend and the virtual clock, and counts finished loads so that
// a test can tell "not yet" from "twice".
class CachedSecretStoreTest : public ::testing::Test {
 protected:
  CachedSecretStoreTest() {
    auto b = std::make_unique<ScriptedBackend>();
    // The store takes ownership, so this pointer is good only while the store lives; after
    // store.reset() it must not be used.
    backend = b.get();
    store = std::make_unique<CachedSecretStore>(std::move(b), scheduler);
  }
  void load(const QStringList& keys) {
    store->load(keys, [this](const QStringList& f) {
      ++loadsDone;
      failed = f;
    });
  }
  // Declared before the store and therefore destroyed after it, so the store does not outlive its
  // clock.
  test::VirtualScheduler scheduler;
  ScriptedBackend* backend = nullptr;
  std::unique_ptr<CachedSecretStore> store;
  int loadsDone = 0;
  QStringList failed;
};

TEST_F(CachedSecretStoreTest, AWriteDuringTheLoadWinsOverTheAbsentItReads) {
  // First start: the token is made and stored while the read of the
  // (still empty) store is on its way.
  load({QStringLiteral("GET_DeviceToken"), QStringLiteral("Passcode")});
  // The write lands in memory and in the backend while the read is open. If the later "absent"
  // answer were taken at face value, the new token would vanish from memory.
  store->set(QStringLiteral("GET_DeviceToken"), QStringLiteral("ab01"));
  backend->answer(QStringLiteral("GET_DeviceToken"), SecretBackend::ReadStatus::absent);
  backend->answer(QStringLiteral("Passcode"), SecretBackend::ReadStatus::found, QStringLiteral("1234"));
  EXPECT_EQ(loadsDone, 1);
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(store->get(QStringLiteral("GET_DeviceToken")), QStringLiteral("ab01"));
  EXPECT_EQ(store->get(QStringLiteral("Passcode")), QStringLiteral("1234"));
  EXPECT_EQ(backend->written.value(QStringLiteral("GET_DeviceToken")), QStringLiteral("ab01"));
}

TEST_F(CachedSecretStoreTest, ReadsComeFromMemoryWithoutWaitingForTheBackend) {
  load({QStringLiteral("Answer")});
  backend->answer(QStringLiteral("Answer"), SecretBackend::ReadStatus::found, QStringLiteral("blue"));
  const std::size_t reads = backend->reads.size();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(store->get(QStringLiteral("Answer")), QStringLiteral("blue"));
  // A key that was not loaded reads as empty and does not trigger a read of its own.
  EXPECT_FALSE(store->get(QStringLiteral("Passcode")));
  EXPECT_EQ(backend->reads.size(), reads);
  // A second load of a known key asks nothing and finishes at once.
  load({QStringLiteral("Answer")});
  EXPECT_EQ(loadsDone, 2);
  EXPECT_TRUE(backend->reads.empty());
}

TEST_F(CachedSecretStoreTest, AFailedOrSilentReadIsAFailureNotAnAbsentValue) {
  load({QStringLiteral("GET_DeviceToken"), QStringLiteral("Passcode"), QStringLiteral("Answer")});
  backend->answer(QStringLiteral("Passcode"), SecretBackend::ReadStatus::failed);
  backend->answer(QStringLiteral("Answer"), SecretBackend::ReadStatus::absent);
  // Two of three reads are answered, so the load is held open by the token alone, half a second
  // short of the limit.
  scheduler.advance(CachedSecretStore::kLoadTimeoutSeconds - 0.5);
  EXPECT_EQ(loadsDone, 0);  // the token's read is still out
  scheduler.advance(0.5);
  ASSERT_EQ(loadsDone, 1);
  // The token ran out of time and the passcode was refused. The answer is missing from the list
  // because "absent" is a proper reply, not a failure.
  EXPECT_EQ(failed, (QStringList{QStringLiteral("GET_DeviceToken"), QStringLiteral("Passcode")}));
  EXPECT_EQ(store->unreadable().size(), 2);

  // The late answer still fills the key nobody wrote; the next load reads
  // only what is still unknown.
  backend->answer(QStringLiteral("GET_DeviceToken"), SecretBackend::ReadStatus::found, QStringLiteral("cafe"));
  EXPECT_EQ(store->get(QStringLiteral("GET_DeviceToken")), QStringLiteral("cafe"));
  // The load was already reported at the timeout, so the late answer must not run its callback
  // again.
  EXPECT_EQ(loadsDone, 1);
  load(store->unreadable());
  ASSERT_EQ(backend->reads.size(), 1u);
  EXPECT_EQ(backend->reads.front().key, QStringLiteral("Passcode"));
  backend->answer(QStringLiteral("Passcode"), SecretBackend::ReadStatus::found, QStringLiteral("0000"));
  EXPECT_EQ(loadsDone, 2);
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_TRUE(store->unreadable().isEmpty());
}

TEST_F(CachedSecretStoreTest, AnUnlockGoesToTheBackendAndIsAnsweredOnlyWhileTheStoreLives) {
  std::vector<bool> answers;
  store->unlock([&](bool unlocked) { answers.push_back(unlocked); });
  store->unlock([&](bool unlocked) { answers.push_back(unlocked); });
  ASSERT_EQ(backend->unlocks.size(), 2u);
  backend->unlocks[0](true);
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Taken out first, since resetting the store destroys the backend along with its list of
  // callbacks.
  auto late = std::move(backend->unlocks[1]);
  store.reset();
  late(true);
  EXPECT_EQ(answers, std::vector<bool>{true}) << "nobody is there to hear it";
}

TEST_F(CachedSecretStoreTest, AnAnswerAfterTheStoreIsGoneIsIgnored) {
  load({QStringLiteral("Passcode")});
  auto pending = std::move(backend->reads.front().done);
  store.reset();  // also destroys the backend's list; the callback is ours now
  pending(SecretBackend::ReadStatus::found, QStringLiteral("1234"));
  // Runs the clock to the load's limit as well: neither the late answer nor the timeout may report
  // to a store that is gone.
  scheduler.advance(CachedSecretStore::kLoadTimeoutSeconds);
  EXPECT_EQ(loadsDone, 0);
}

}  // namespace
}  // namespace qm
