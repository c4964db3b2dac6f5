// Every folder the program makes is 0700 and every file 0600 however loose
// the umask is, and a write never lands in a file or link that was there
// before it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/AtomicFile.h"
#include "platform/linux/FileStores.h"
#include "platform/linux/ReminderScheduler.h"
#include "platform/linux/ReminderStore.h"
#include "platform/linux/SystemdUserTimers.h"
#include "support/Fakes.h"

namespace qm {
namespace {

// Looks at a link itself and not at its target. A path that cannot be read gives 07777, which
// equals none of the expected modes, so a missing file fails the comparison. The mask drops the
// file type but keeps the set-id and sticky bits.
unsigned modeOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 07777;
  return st.st_mode & 07777;
}

// The test process runs with umask 000 while this lives.
struct OpenUmask {
  OpenUmask() : saved(::umask(0)) {}
  ~OpenUmask() { ::umask(saved); }
  mode_t saved;
};

// Claims to be there and reports success with an empty error, so the timers write their unit files
// while no real systemd is touched.
struct NoManager final : SystemdManager {
  bool available() const override { return true; }
  void apply(const QStringList&, const QStringList&, std::function<void(const QString&)> done) override {
    if (done) done({});
  }
};

// Walks everything below the root, hidden entries included; the root itself is not checked.
// Counting the files catches a store that wrote nothing, which would otherwise pass unseen.
void expectOwnerOnly(const QString& root, int expectedFiles) {
  int files = 0;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    if (info.isSymLink()) continue;  // a link has no mode of its own
    SCOPED_TRACE(path.toStdString());
    if (info.isDir()) {
      EXPECT_EQ(modeOf(path), 0700u);
    } else {
      EXPECT_EQ(modeOf(path), 0600u);
      ++files;
    }
  }
  EXPECT_EQ(files, expectedFiles) << "settings, secrets, cloud, reminders with its lock and marker, two units";
}

TEST(OwnerOnlyFiles, AStartWithAnOpenUmaskMakesOnlyOwnerOnlyFoldersAndFiles) {
  QTemporaryDir root;
  const QDir home(root.path());
  {
    // Set before the first store exists, since the folders in between, such as config/systemd, are
    // made along the way and are checked as well.
    OpenUmask open;
    IniSettingsStore settings(home.filePath("config/quillmark/settings.ini"));
    settings.setText(QStringLiteral("GET_UUID"), QStringLiteral("ID"));
    settings.flush();
    FileSecretStore secrets(home.filePath("data/quillmark/secrets.json"));
    secrets.set(QStringLiteral("GET_DeviceToken"), QStringLiteral("push-token"));
    FileCloudStore cloud(home.filePath("data/quillmark/cloud.json"));
    cloud.setText(QStringLiteral("u8"), QStringLiteral("ID"));
    cloud.synchronize();

    test::VirtualScheduler clock;
    test::FakeUserNotifications centre;
    ReminderScheduler reminders(clock, centre, home.filePath("data/quillmark"), nullptr);
    ReminderFile file(home.filePath("data/quillmark"));
    ASSERT_TRUE(file.tryLock(0));
    ASSERT_TRUE(file.save({}, nullptr));

    NoManager manager;
    SystemdUserTimers timers(home.filePath("config/systemd/user"), {"/bin/true", {}, {}}, manager);
    // One reminder gives two unit files. With settings, secrets and cloud (3) and the reminders
    // with their lock and marker (3), that makes the 8 files expected below.
    timers.mirror({{QStringLiteral("R"), QStringLiteral("t"), QStringLiteral("b"), true, {21, 30, {}, {}}, true}});
    EXPECT_TRUE(timers.lastError().isEmpty()) << timers.lastError().toStdString();
    expectOwnerOnly(root.path(), 8);  // with the lock and the running marker held
  }
}

TEST(OwnerOnlyFiles, AFolderOfOursIsTightenedAndAChosenOneLeftAsItIs) {
  QTemporaryDir root;
  const QString ours = QDir(root.path()).filePath("quillmark");
  const QString chosen = QDir(root.path()).filePath("Downloads");
  ASSERT_TRUE(QDir().mkpath(ours) && QDir().mkpath(chosen));
  ::chmod(QFile::encodeName(ours).constData(), 0777);
  ::chmod(QFile::encodeName(chosen).constData(), 0755);

  // A folder that already exists is brought from 0777 down to 0700.
  ASSERT_TRUE(makePrivateDir(ours));
  // The writer leaves the mode of the folder around it alone, here 0755, yet the file it makes
  // there is 0600.
  ASSERT_TRUE(writeFileAtomically(QDir(chosen).filePath("export.csv"), "a,b\n"));
  EXPECT_EQ(modeOf(ours), 0700u);
  EXPECT_EQ(modeOf(chosen), 0755u);
  EXPECT_EQ(modeOf(QDir(chosen).filePath("export.csv")), 0600u);
}

TEST(OwnerOnlyFiles, ASecretNeverGoesIntoAFileOrLinkThatWasThereBefore) {
  QTemporaryDir root;
  const QDir dir(root.path());
  const QString target = dir.filePath("secrets.json");
  // What another user could plant in a shared folder: the names the old
  // writer used, as a file that they can read and as a link to their file.
  const QString planted = target + ".tmp-" + QString::number(::getpid());
  const QString theirs = dir.filePath("theirs");
  {
    QFile f(planted);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("planted");
  }
  {
    QFile f(theirs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::link(theirs, target + ".tmp"));
  ::chmod(QFile::encodeName(planted).constData(), 0666);

  FileSecretStore secrets(target);
  // Has to write through a temporary file of another name: both names prepared above are taken,
  // one by a file and one by a link.
  secrets.set(QStringLiteral("GET_DeviceToken"), QStringLiteral("push-token"));

  QByteArray text;
  ASSERT_TRUE(readWholeFile(planted, text));
  EXPECT_EQ(text, "planted");
  ASSERT_TRUE(readWholeFile(theirs, text));
  // Still empty, so nothing was written through the link.
  EXPECT_TRUE(text.isEmpty());
  ASSERT_TRUE(readWholeFile(target, text));
  EXPECT_TRUE(text.contains("push-token"));
  EXPECT_EQ(modeOf(target), 0600u);
  // The pattern needs the dash, so the link ending in .tmp does not count. A temporary file left
  // behind by the writer would make it two.
  EXPECT_EQ(dir.entryList({"secrets.json.tmp-*"}, QDir::Files).size(), 1) << "only the planted one is left";
}

}  // namespace
}  // namespace qm
