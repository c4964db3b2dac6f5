/*
 * Checks which service addresses are accepted and how the deployment settings are put together
 * from defaults, a file and the environment. The address test runs a table through
 * refuseServiceAddress(). The other two steer DeploymentConfig::load() with environment variables,
 * which belong to the whole process, so they unset what they set. Every expectation loads the
 * settings anew, so a changed variable shows at the next call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/Config.h"

namespace qm {
namespace {

TEST(ServiceAddress, PlainHttpOnlyOnLoopback) {
  struct {
    const char* address;
    bool accepted;
  } cases[] = {{"http://127.0.0.1:8787/api/", true},
               {"http://localhost:8787/api/", true},
               {"http://[::1]:8787/api/", true},
               {"http://127.3.4.5/api/", true},
               {"https://svc.quillmark.app/api/", true},
               {"http://svc.quillmark.app/api/", false},
               {"http://192.168.1.10:8787/api/", false},
               {"ftp://127.0.0.1/api/", false},
               {"https://svc.quillmark.app/", false},
               {"not an address", false},
               {"http://127.0.0.1.evil.example/api/", false}};
  for (const auto& c : cases) {
    const auto refusal = refuseServiceAddress(QString::fromLatin1(c.address));
    // No value means that the address is accepted, hence the negation.
    EXPECT_EQ(!refusal.has_value(), c.accepted) << c.address;
    if (refusal) {
      EXPECT_TRUE(refusal->contains(QString::fromLatin1(c.address))) << "names the refused address";
    }
  }
}

TEST(DeploymentConfig, FileThenEnvironmentOverrideTheDefaults) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath("quillmark.conf");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("# comment\nservice_url = https://file.example/api/\nhelp_site=https://help.example\nunknown=1\n");
  // Closing writes out what QFile still buffers, before load() opens the file by its path.
  f.close();
  qputenv("QUILLMARK_CONFIG", file.toUtf8());
  EXPECT_EQ(DeploymentConfig::load().serviceBaseAddress, QStringLiteral("https://file.example/api/"));
  EXPECT_EQ(DeploymentConfig::load().helpSite, QStringLiteral("https://help.example"));
  // The file is still named and still sets service_url, so this shows that the environment wins
  // over it.
  qputenv("QUILLMARK_SERVICE_URL", "https://env.example/api/");
  EXPECT_EQ(DeploymentConfig::load().serviceBaseAddress, QStringLiteral("https://env.example/api/"));
  qunsetenv("QUILLMARK_SERVICE_URL");
  qunsetenv("QUILLMARK_CONFIG");
  EXPECT_EQ(DeploymentConfig::load().serviceBaseAddress, QStringLiteral("http://127.0.0.1:8787/api/"));
}

// Only the service address set: the help pages follow the service to its
// site (they stayed on the loopback default before); a help site that is set
// stays.
TEST(DeploymentConfig, TheHelpSiteFollowsTheServiceUnlessItIsSet) {
  const struct {
    const char* service;  // null: not set
    const char* help;     // null: not set
    const char* expected;
  } cases[] = {
      {nullptr, nullptr, "http://127.0.0.1:8787"},
      {"https://service.example/api/", nullptr, "https://service.example"},
      {"https://user:pw@service.example:8443/api/?x=1", nullptr, "https://service.example:8443"},
      {"http://127.0.0.1:9000/api/", nullptr, "http://127.0.0.1:9000"},
      {"https://service.example/api/", "https://help.example", "https://help.example"},
  };
  qunsetenv("QUILLMARK_CONFIG");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.service ? c.service : "(no service address)");
    QTemporaryDir dir;
    // The new directory is empty, so the named file does not exist and only defaults and
    // environment count.
    qputenv("QUILLMARK_CONFIG", QDir(dir.path()).filePath("none.conf").toUtf8());
    if (c.service) qputenv("QUILLMARK_SERVICE_URL", c.service);
    if (c.help) qputenv("QUILLMARK_HELP_SITE", c.help);
    EXPECT_EQ(DeploymentConfig::load().helpSite, QString::fromLatin1(c.expected));
    // Unset within the loop, because a null in the next case must mean that the variable is
    // absent.
    qunsetenv("QUILLMARK_SERVICE_URL");
    qunsetenv("QUILLMARK_HELP_SITE");
    qunsetenv("QUILLMARK_CONFIG");
  }
}

}  // namespace
}  // namespace qm
