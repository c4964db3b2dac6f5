#include "gui/ScreenCatalog.h"

#include "contacts/HomeViewController.h"
#include "contacts/UserAdd_ViewController.h"
#include "contacts/UserDetail_ViewController.h"
#include "detox/Detox_ViewController.h"
#include "gui/WebEngineLoader.h"
#include "linking/GetStarted_ViewController.h"
#include "linking/NumberCode_ViewController.h"
#include "linking/Number_ViewController.h"
#include "linking/QR_ViewController.h"
#include "lock/Change_Passcode_ViewController.h"
#include "lock/Forgot_Passcode_ViewController.h"
#include "lock/Login_ViewController.h"
#include "lock/Set_Passcode_ViewController.h"
#include "lock/Setting_ViewController.h"
#include "shell/Main_ViewController.h"
#include "shell/SideMenuViewController.h"
#include "shell/SupportChat_ViewController.h"
#include "shell/Web_ViewController.h"
#include "timeline/Timeline_ViewController.h"
#include "ui/CountryPicker.h"

namespace qm {

ScreenRegistry makeScreenRegistry() {
  ScreenRegistry r;
  r.initial = QStringLiteral("Main_ViewController");

  r.add(QStringLiteral("Main_ViewController"), [](AppContext& ctx) { return new Main_ViewController(ctx); });
  r.add(QStringLiteral("HomeViewController"),
        [](AppContext& ctx) { return new HomeViewController(ctx, ctx.platform.userNotifications); });
  r.add(QStringLiteral("SideMenuID"), [](AppContext& ctx) { return new SideMenuViewController(ctx); });
  r.add(QStringLiteral("Login_ViewController"), [](AppContext& ctx) { return new Login_ViewController(ctx); });
  r.add(QStringLiteral("Set_Passcode"), [](AppContext& ctx) { return new Set_Passcode_ViewController(ctx); });
  r.add(QStringLiteral("Change_Passcode_ViewController"),
        [](AppContext& ctx) { return new Change_Passcode_ViewController(ctx); });
  r.add(QStringLiteral("Forgot_Passcode"), [](AppContext& ctx) { return new Forgot_Passcode_ViewController(ctx); });
  // One picker sheet for the whole process, shared by the screens that ask
  // for a dial code.
  static WidgetCountryPicker picker;
  r.add(QStringLiteral("UserAdd_ViewController"),
        [](AppContext& ctx) { return new UserAdd_ViewController(ctx, picker); });
  r.add(QStringLiteral("GetStarted_ViewController"),
        [](AppContext& ctx) { return new GetStarted_ViewController(ctx); });
  r.add(QStringLiteral("Number_ViewController"),
        [](AppContext& ctx) { return new Number_ViewController(ctx, picker); });
  r.add(QStringLiteral("NumberCode_ViewController"),
        [](AppContext& ctx) { return new NumberCode_ViewController(ctx); });
  r.add(QStringLiteral("QR_ViewController"), [](AppContext& ctx) { return new QR_ViewController(ctx); });
  r.add(QStringLiteral("UserDetail_ViewController"),
        [](AppContext& ctx) { return new UserDetail_ViewController(ctx); });
  r.add(QStringLiteral("Timeline_ViewController"),
        [](AppContext& ctx) { return new Timeline_ViewController(ctx); });
  r.add(QStringLiteral("Web_ViewController"),
        [](AppContext& ctx) { return new Web_ViewController(ctx, webEngineProvider()); });
  r.add(QStringLiteral("Detox_ViewController"), [](AppContext& ctx) { return new Detox_ViewController(ctx); });
  r.add(QStringLiteral("Setting_ViewController"), [](AppContext& ctx) { return new Setting_ViewController(ctx); });
  r.add(QStringLiteral("SupportChat_ViewController"),
        [](AppContext& ctx) { return new SupportChat_ViewController(ctx); });
  return r;
}

}  // namespace qm
