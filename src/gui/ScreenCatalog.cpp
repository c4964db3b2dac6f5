#include "gui/ScreenCatalog.h"

#include <QLayout>
#include <QPushButton>
#include <memory>

#include "base/Localization.h"
#include "contacts/UserDetail_ViewController.h"
#include "gui/PlaceholderScreen.h"
#include "shell/Main_ViewController.h"

namespace qm {

ScreenRegistry makeScreenRegistry() {
  ScreenRegistry r;
  r.initial = QStringLiteral("Main_ViewController");
  auto placeholder = [&r](const QString& id, const char* title, const char* text) {
    r.add(id, [title, text](AppContext& ctx) { return new PlaceholderScreen(ctx, Tr::L(title), Tr::L(text)); });
  };
  // Screens that are still to come stand as placeholders that lead back.
  auto comingSoon = [&r](const QString& id, const char* title, const char* text) {
    r.add(id, [title, text](AppContext& ctx) {
      auto* s = new PlaceholderScreen(ctx, Tr::L(title), Tr::L(text));
      auto* back = new QPushButton(Tr::L("Back"), s);
      back->setObjectName(QStringLiteral("btn_back"));
      back->setAccessibleName(Tr::L("Back"));
      QObject::connect(back, &QPushButton::clicked, s, [&ctx] {
        if (ctx.navigator) ctx.navigator->pop(true);
      });
      if (s->layout()) s->layout()->addWidget(back);
      return s;
    });
  };
  r.add(QStringLiteral("Main_ViewController"),
        [](AppContext& ctx) { return new Main_ViewController(ctx, ctx.platform.userNotifications); });
  placeholder(QStringLiteral("Login_ViewController"), "Locked", "Enter your passcode to unlock Quillmark.");
  comingSoon(QStringLiteral("UserAdd_ViewController"), "Add Number", "Adding a number comes here.");
  comingSoon(QStringLiteral("GetStarted_ViewController"), "Connect", "Linking your WhatsApp account comes here.");
  r.add(QStringLiteral("UserDetail_ViewController"),
        [](AppContext& ctx) { return new UserDetail_ViewController(ctx); });
  comingSoon(QStringLiteral("Web_ViewController"), "Help", "Help pages come here.");
  comingSoon(QStringLiteral("Detox_ViewController"), "Social Media Detox", "The detox reminder comes here.");
  return r;
}

}  // namespace qm
