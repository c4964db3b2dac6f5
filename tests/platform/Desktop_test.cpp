// The desktop's mail program is found by asking xdg-mime; a stand-in
// xdg-mime on the PATH plays each answer.
#include "platform/linux/LinuxDesktop.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "support/CaseNames.h"

namespace qm {
namespace {

// The handler the stand-in names, once it has answered.
QString askedHandler(const QString& scheme) {
  // Left unset until the callback runs, so a wait that times out gives the marker text below and
  // cannot be mistaken for an empty answer, which means that there is no handler.
  std::optional<QString> handler;
  defaultSchemeHandler(scheme, [&handler](const QString& h) { handler = h; });
  EXPECT_FALSE(handler.has_value()) << "the answer comes later, never while asking";
  EXPECT_TRUE(QTest::qWaitFor([&] { return handler.has_value(); }, 10000));
  return handler.value_or(QStringLiteral("<no answer>"));
}

// Swaps the PATH of the whole process and puts the old one back at the end of the scope, so it has
// to live until the answer has arrived.
class ScopedPath {
 public:
  explicit ScopedPath(const QString& path) : old_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
  ~ScopedPath() { qputenv("PATH", old_); }

 private:
  QByteArray old_;
};

struct HandlerCase {
  const char* name;
  const char* script;  // the stand-in's body; nullptr for no xdg-mime at all
  bool found;
};

class SchemeHandlerTest : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(SchemeHandlerTest, AsksXdgMime) {
  const HandlerCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  if (c.script) {
    QFile f(dir.filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
    f.close();
    // Without the execute bit the script could not be started. It is closed first, so that its
    // text is written out and the file is no longer open for writing when it runs.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The temporary folder comes first and so wins over an installed xdg-mime; the system folders
  // stay because a script may need tools such as sleep.
  ScopedPath path(dir.path() + QStringLiteral(":/bin:/usr/bin"));
  LinuxDesktop desktop;
  std::optional<bool> found;
  desktop.askHandler(QStringLiteral("mailto"), [&found](bool f) { found = f; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return found.has_value(); }, 10000));
  EXPECT_EQ(*found, c.found);
}

// The first script answers only if its third argument is the mailto scheme type, which also checks
// the question asked. The last one sleeps for 30 s, longer than the test's wait of 10 s, so its
// "not found" has to come from a time limit in the desktop code.
INSTANTIATE_TEST_SUITE_P(
    Answers, SchemeHandlerTest,
    ::testing::Values(HandlerCase{"a mail program", R"([ "$3" = x-scheme-handler/mailto ] && echo thunderbird.desktop)",
                                  true},
                      HandlerCase{"none set", "exit 0", false}, HandlerCase{"an error", "echo oops >&2; exit 4", false},
                      HandlerCase{"only white space", "echo '   '", false},
                      HandlerCase{"no answer in time", "exec sleep 30", false}),
    test::ByName{});

// Where PATH has no xdg-mime at all (a bare machine), there is no handler.
TEST(SchemeHandler, NoXdgMimeMeansNoHandler) {
  // The only folder on the PATH is empty, so the program cannot be started at all.
  QTemporaryDir dir;
  ScopedPath path(dir.path());
  EXPECT_TRUE(askedHandler(QStringLiteral("mailto")).isEmpty());
}

TEST(SchemeHandler, ASchemeThatIsNotOneIsNotAsked) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("xdg-mime")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\necho any.desktop\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ScopedPath path(dir.path() + QStringLiteral(":/bin:/usr/bin"));
  EXPECT_EQ(askedHandler(QStringLiteral("mailto")), QStringLiteral("any.desktop"));
  for (const char* bad : {"", "mail to", "mailto;rm -rf", "../x", "MAILTO"})
    EXPECT_TRUE(askedHandler(QString::fromLatin1(bad)).isEmpty()) << bad;
}

}  // namespace
}  // namespace qm
