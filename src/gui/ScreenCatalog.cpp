#include "gui/ScreenCatalog.h"

#include "app/ScreenIds.h"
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
  r.initial = ScreenId::main;

  r.add(ScreenId::main, [](AppContext& ctx) { return new Main_ViewController(ctx); });
  r.add(ScreenId::home, [](AppContext& ctx) { return new HomeViewController(ctx, ctx.platform.userNotifications); });
  r.add(ScreenId::sideMenu, [](AppContext& ctx) { return new SideMenuViewController(ctx); });
  r.add(ScreenId::login, [](AppContext& ctx) { return new Login_ViewController(ctx); });
  r.add(ScreenId::setPasscode, [](AppContext& ctx) { return new Set_Passcode_ViewController(ctx); });
  r.add(ScreenId::changePasscode, [](AppContext& ctx) { return new Change_Passcode_ViewController(ctx); });
  r.add(ScreenId::forgotPasscode, [](AppContext& ctx) { return new Forgot_Passcode_ViewController(ctx); });
  // One picker sheet for the whole process, shared by the screens that ask
  // for a dial code.
  static WidgetCountryPicker picker;
  r.add(ScreenId::userAdd, [](AppContext& ctx) { return new UserAdd_ViewController(ctx, picker); });
  r.add(ScreenId::getStarted, [](AppContext& ctx) { return new GetStarted_ViewController(ctx); });
  r.add(ScreenId::number, [](AppContext& ctx) { return new Number_ViewController(ctx, picker); });
  r.add(ScreenId::numberCode, [](AppContext& ctx) { return new NumberCode_ViewController(ctx); });
  r.add(ScreenId::qr, [](AppContext& ctx) { return new QR_ViewController(ctx); });
  r.add(ScreenId::userDetail, [](AppContext& ctx) { return new UserDetail_ViewController(ctx); });
  r.add(ScreenId::timeline, [](AppContext& ctx) { return new Timeline_ViewController(ctx); });
  r.add(ScreenId::web, [](AppContext& ctx) { return new Web_ViewController(ctx, webEngineProvider()); });
  r.add(ScreenId::detox, [](AppContext& ctx) { return new Detox_ViewController(ctx); });
  r.add(ScreenId::setting, [](AppContext& ctx) { return new Setting_ViewController(ctx); });
  r.add(ScreenId::supportChat, [](AppContext& ctx) { return new SupportChat_ViewController(ctx); });
  return r;
}

}  // namespace qm
