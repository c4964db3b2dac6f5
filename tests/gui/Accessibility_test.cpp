// Every screen the application can open names each of its controls for a
// screen reader, and what it shows is what the screen reader says.
#include <gtest/gtest.h>

#include "gui/ScreenCatalog.h"
#include "support/Accessibility.h"
#include "support/Fakes.h"
#include "ui/Screen.h"

namespace qm {
namespace {

TEST(Accessibility, EveryRegisteredScreenNamesItsControls) {
  test::TestApp app;
  test::FakeNavigator navigator;
  app.ctx.navigator = &navigator;
  app.ctx.settings.setBool(UserDefaultsKeys::Introshowed, true);
  // Data the screens show as soon as they open (the pairing code).
  app.ctx.globals.pairingCode = QStringLiteral("QM7K-2XPA");
  const ScreenRegistry registry = makeScreenRegistry();
  ASSERT_FALSE(registry.identifiers().isEmpty());
  for (const QString& id : registry.identifiers()) {
    SCOPED_TRACE(id.toStdString());
    std::unique_ptr<Screen> screen(registry.create(id, app.ctx));
    ASSERT_TRUE(screen);
    screen->resize(390, 844);
    screen->loadIfNeeded();
    screen->viewWillAppear();
    screen->showAlert(QStringLiteral("A title"), QStringLiteral("A message"));  // the alert's buttons too
    EXPECT_GT(test::expectEveryControlNamed(screen.get()), 0) << "a screen without a control to operate";
    EXPECT_GT(test::expectWhatIsShownIsHeard(screen.get()), 0) << "a screen that shows no text";
    screen->viewDidDisappear();
  }
}

}  // namespace
}  // namespace qm
