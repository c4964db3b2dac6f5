#include "gui/ScreenCatalog.h"

#include "app/Localization.h"
#include "gui/PlaceholderScreen.h"

namespace qm {

ScreenRegistry makeScreenRegistry() {
  ScreenRegistry r;
  r.initial = QStringLiteral("Main_ViewController");
  auto placeholder = [&r](const QString& id, const char* title, const char* text) {
    r.add(id, [title, text](AppContext& ctx) { return new PlaceholderScreen(ctx, L(title), L(text)); });
  };
  placeholder(QStringLiteral("Main_ViewController"), "Quillmark", "Your watched contacts appear here.");
  placeholder(QStringLiteral("Login_ViewController"), "Locked", "Enter your passcode to unlock Quillmark.");
  return r;
}

}  // namespace qm
