#pragma once
// A screen of the privacy lock on the test platform: made in a phone-sized
// window, loaded and shown, with the navigator recording pushes and pops.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/Fakes.h"
#include "support/Outlets.h"
#include "ui/AlertCenter.h"

namespace qm::test {

using K = UserDefaultsKeys;

class LockScreenTest : public ::testing::Test {
 protected:
  LockScreenTest() {
    app.ctx.navigator = &navigator;
    window.resize(390, 844);
  }

  // Makes, loads and shows a `T` pushed over `below`.
  template <class T>
  T* open(const QString& identifier, const QStringList& below = {QStringLiteral("Main_ViewController")}) {
    navigator.stack = below;
    navigator.stack.push_back(identifier);
    auto* s = new T(app.ctx, &window);
    s->setGeometry(window.rect());
    s->loadIfNeeded();
    s->viewWillAppear();
    s->show();
    window.show();
    screen = s;
    return s;
  }

  QPushButton* button(const char* name) const { return outlet<QPushButton>(screen, name); }
  QLineEdit* field(const char* name) const { return outlet<QLineEdit>(screen, name); }
  void type(const char* name, const QString& text) { field(name)->setText(text); }

  AlertCenter* alerts() const { return AlertCenter::of(&const_cast<QWidget&>(window)); }
  // The message of the alert on show ("" for none); its title must be
  // "Alert!".
  QString alertMessage() const {
    const Alert* a = alerts()->current();
    if (!a) return QString();
    EXPECT_EQ(a->title, QStringLiteral("Alert!"));
    return a->message;
  }
  void tapOk() { ASSERT_TRUE(alerts()->tap(QStringLiteral("Ok"))); }
  void closeAllAlerts() {
    while (alerts()->current()) tapOk();
  }

  MemorySettingsStore& plain() { return app.platform.settings; }
  MemorySecretStore& secrets() { return app.platform.secrets; }
  FakeLocalAuthentication& auth() { return app.platform.localAuth; }
  SettingsStore& settings() { return app.ctx.settings; }

  // A passcode stored as the set screen stores it.
  void storePasscode(const QString& code, const QString& question, const QString& answer, bool on = true) {
    settings().setText(K::Passcode, code);
    settings().setBool(K::Passcode_On, on);
    settings().setBool(K::Passcode_Set, true);
    settings().setText(K::Question, question);
    settings().setText(K::Answer, answer);
  }

  TestApp app;
  FakeNavigator navigator;
  QWidget window;
  QWidget* screen = nullptr;
};

}  // namespace qm::test
