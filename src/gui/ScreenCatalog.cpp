#include "gui/ScreenCatalog.h"

#include <QLayout>
#include <QPushButton>
#include <memory>

#include "base/Localization.h"
#include "contacts/HomeViewController.h"
#include "contacts/UserAdd_ViewController.h"
#include "contacts/UserDetail_ViewController.h"
#include "gui/PlaceholderScreen.h"
#include "gui/WebEngineLoader.h"
#include "shell/Main_ViewController.h"
#include "shell/SideMenuViewController.h"
#include "shell/SupportChat_ViewController.h"
#include "shell/Web_ViewController.h"
#include "ui/CountryPicker.h"

namespace qm {

ScreenRegistry makeScreenRegistry() {
  ScreenRegistry r;
  r.initial = QStringLiteral("Main_ViewController");
  auto placeholder = [&r](const QString& id, const char* title, const char* text) {
    r.add(id, [title, text](AppContext& ctx) { return new PlaceholderScreen(ctx, Tr::L(title), Tr::L(text)); });
  };
  // Screens that are still to come stand as placeholders that lead back:
  // pushed ones with a back button, content screens of the side menu with
  // the menu button.
  auto comingSoon = [&r](const QString& id, const char* title, const char* text, bool content = false) {
    r.add(id, [title, text, content](AppContext& ctx) {
      auto* s = new PlaceholderScreen(ctx, Tr::L(title), Tr::L(text));
      auto* b = new QPushButton(content ? Tr::L("Menu") : Tr::L("Back"), s);
      b->setObjectName(content ? QStringLiteral("sideMenuBtn") : QStringLiteral("btn_back"));
      b->setAccessibleName(b->text());
      QObject::connect(b, &QPushButton::clicked, s, [&ctx, s, content] {
        if (!content) {
          if (ctx.navigator) ctx.navigator->pop(true);
        } else if (QObject* container = enclosingOffering(s, "revealSideMenu()")) {
          QMetaObject::invokeMethod(container, "revealSideMenu");
        }
      });
      if (s->layout()) s->layout()->addWidget(b);
      return s;
    });
  };
  r.add(QStringLiteral("Main_ViewController"), [](AppContext& ctx) { return new Main_ViewController(ctx); });
  r.add(QStringLiteral("HomeViewController"),
        [](AppContext& ctx) { return new HomeViewController(ctx, ctx.platform.userNotifications); });
  r.add(QStringLiteral("SideMenuID"), [](AppContext& ctx) { return new SideMenuViewController(ctx); });
  placeholder(QStringLiteral("Login_ViewController"), "Locked", "Enter your passcode to unlock Quillmark.");
  r.add(QStringLiteral("UserAdd_ViewController"), [](AppContext& ctx) {
    static WidgetCountryPicker picker;  // one picker sheet for the whole process
    return new UserAdd_ViewController(ctx, picker);
  });
  comingSoon(QStringLiteral("GetStarted_ViewController"), "Connect", "Linking your WhatsApp account comes here.");
  r.add(QStringLiteral("UserDetail_ViewController"),
        [](AppContext& ctx) { return new UserDetail_ViewController(ctx); });
  r.add(QStringLiteral("Web_ViewController"),
        [](AppContext& ctx) { return new Web_ViewController(ctx, webEngineProvider()); });
  comingSoon(QStringLiteral("Detox_ViewController"), "Social Media Detox", "The detox reminder comes here.");
  comingSoon(QStringLiteral("Setting_ViewController"), "Passcode", "The passcode settings come here.", true);
  r.add(QStringLiteral("SupportChat_ViewController"),
        [](AppContext& ctx) { return new SupportChat_ViewController(ctx); });
  return r;
}

}  // namespace qm
