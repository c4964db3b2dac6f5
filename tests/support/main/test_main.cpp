// Entry point of every test program: a QApplication (offscreen) so that
// screens and event loops work, or a QCoreApplication for suites without
// widgets, and private XDG folders so that nothing a test writes reaches the
// user's real settings.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef QM_PHONENUMBERS_MODULE
#include "base/PhoneNumberFacts.h"
#endif

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
  qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
  qputenv("XDG_RUNTIME_DIR", QDir(home.path()).filePath("run").toUtf8());
  QDir().mkpath(QDir(home.path()).filePath("run"));
  QFile::setPermissions(QDir(home.path()).filePath("run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#ifdef QM_TEST_GUILESS
  QCoreApplication app(argc, argv);
#else
  QApplication app(argc, argv);
#endif
#ifdef QM_PHONENUMBERS_MODULE
  qm::usePhoneNumberModule(QM_PHONENUMBERS_MODULE);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
