// `--exit-when-ready`: ready with the first frame that shows the contact
// list's rows (not while it loads), and a one-line reason when it never does.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/AppDelegate.h"
#include "contacts/ContactListReplies.h"
#include "gui/MainWindow.h"
#include "gui/ReadyMarker.h"
#include "gui/ScreenCatalog.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using K = UserDefaultsKeys;

// Launches the whole application in the constructor, so each test starts with the marker running
// and no reply given yet; a test then only moves the virtual clock and answers requests.
struct ReadyTest : ::testing::Test {
  ReadyTest() : registry(makeScreenRegistry()), window(app.ctx, registry) {
    app.ctx.settings.setBool(K::Introshowed, true);
    app.ctx.settings.setText(K::GET_UUID, QString::fromLatin1(test::kIdentity));
    app.platform.secrets.values[QStringLiteral("GET_DeviceToken")] = QString::fromLatin1(test::kToken);
    app.ctx.navigator = &window.navigator();
    window.show();
    // Started before the launch calls, so the marker's time counts from zero on the virtual clock,
    // which only the tests advance.
    marker.start([this](int s, const QString& l) {
      status = s;
      line = l;
    });
    delegate.didFinishLaunching();
    scene.sceneWillConnect();
  }

  test::TestApp app;
  // Declared after app and before window, because members are built in this order and the window
  // takes both.
  ScreenRegistry registry;
  MainWindow window;
  AppDelegate delegate{app.ctx};
  SceneDelegate scene{app.ctx};
  ReadyMarker marker{app.ctx.scheduler, window};
  // Empty until the marker reports, then 0 for ready or 1 for given up.
  std::optional<int> status;
  QString line;
};

TEST_F(ReadyTest, ReadyWhenTheRowsShowNotWhileTheListLoads) {
  app.platform.scheduler.advance(1);
  EXPECT_FALSE(status.has_value()) << "the log-in has not been answered";
  ASSERT_TRUE(app.platform.http.replyTo("login", test::kOk));
  app.platform.scheduler.advance(0.5);
  QCoreApplication::processEvents();
  EXPECT_FALSE(status.has_value()) << "the list is still loading under its overlay";
  // The window paints as its event loop turns: the first frame with the
  // rows is the ready one, with no further time passing.
  ASSERT_TRUE(app.platform.http.replyTo("contact", test::listJson({test::contactJson(12, "Online")})));
  QCoreApplication::processEvents();
  ASSERT_EQ(status, 0) << line.toStdString();
  EXPECT_TRUE(line.endsWith("contact rows")) << line.toStdString();
  EXPECT_TRUE(line.startsWith("ready after ")) << line.toStdString();
  EXPECT_TRUE(app.platform.http.replyTo("user/info", test::kLinked)) << "the link state may follow";
}

TEST_F(ReadyTest, AServiceThatNeverAnswersGivesAReasonAfterThirtySeconds) {
  app.platform.scheduler.advance(29);
  EXPECT_FALSE(status.has_value());
  // 29 + 2 = 31 s, just past the 30 s limit.
  app.platform.scheduler.advance(2);
  ASSERT_EQ(status, 1);
  EXPECT_TRUE(line.startsWith("not ready after 30 s: ")) << line.toStdString();
  EXPECT_EQ(line.count('\n'), 0);
}

}  // namespace
}  // namespace qm
