// The desktop's mail program is found by asking xdg-mime; a stand-in
// xdg-mime on the PATH plays each answer.
#include "platform/linux/LinuxDesktop.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "support/CaseNames.h"

namespace qm {
namespace {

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
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  ScopedPath path(dir.path() + QStringLiteral(":/bin:/usr/bin"));
  LinuxDesktop desktop;
  EXPECT_EQ(desktop.hasHandler(QStringLiteral("mailto")), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SchemeHandlerTest,
    ::testing::Values(HandlerCase{"a mail program", R"([ "$3" = x-scheme-handler/mailto ] && echo thunderbird.desktop)",
                                  true},
                      HandlerCase{"none set", "exit 0", false}, HandlerCase{"an error", "echo oops >&2; exit 4", false},
                      HandlerCase{"only white space", "echo '   '", false}),
    test::ByName{});

// Where PATH has no xdg-mime at all (a bare machine), there is no handler.
TEST(SchemeHandler, NoXdgMimeMeansNoHandler) {
  QTemporaryDir dir;
  ScopedPath path(dir.path());
  EXPECT_TRUE(defaultSchemeHandler(QStringLiteral("mailto")).isEmpty());
}

TEST(SchemeHandler, ASchemeThatIsNotOneIsNotAsked) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("xdg-mime")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\necho any.desktop\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ScopedPath path(dir.path() + QStringLiteral(":/bin:/usr/bin"));
  EXPECT_FALSE(defaultSchemeHandler(QStringLiteral("mailto")).isEmpty());
  for (const char* bad : {"", "mail to", "mailto;rm -rf", "../x", "MAILTO"})
    EXPECT_TRUE(defaultSchemeHandler(QString::fromLatin1(bad)).isEmpty()) << bad;
}

}  // namespace
}  // namespace qm
