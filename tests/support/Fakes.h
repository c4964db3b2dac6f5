#pragma once
// Test doubles of the platform seams.
#include <QMap>
#include <QSet>
#include <QVariant>
#include <deque>
#include <map>
#include <vector>

#include "app/AppContext.h"
#include "platform/TypedValues.h"
#include "platform/linux/ReminderScheduler.h"
#include "support/FakeLocalAuthentication.h"
#include "support/FakeUserNotifications.h"

namespace qm::test {

// A virtual clock: nothing runs until the test advances time.
class VirtualScheduler final : public Scheduler {
 public:
  explicit VirtualScheduler(Date start = parseServiceTimestamp("2026-03-10T12:00:00.000Z").value()) : now_(start) {}
  Date now() const override { return now_; }
  TimerId schedule(double seconds, bool repeat, std::function<void()> action) override;
  void cancel(TimerId id) override { timers_.erase(id); }

  // Runs, in time order, everything due up to now + seconds; the clock
  // stands at each timer's due time while it runs.
  void advance(double seconds);
  // Runs what is due now (posted work).
  void runPending() { advance(0); }
  std::size_t pendingTimers() const { return timers_.size(); }
  // Timer actions run so far: how often the application was woken.
  std::size_t fired() const { return fired_; }
  // Timers made so far (each schedule() call).
  std::size_t scheduled() const { return next_ - 1; }
  void setNow(Date d) { now_ = d; }

 private:
  struct Timer {
    Date due;
    std::uint64_t order;
    std::chrono::milliseconds interval;
    bool repeat;
    std::function<void()> action;
  };
  Date now_;
  std::map<TimerId, Timer> timers_;
  TimerId next_ = 1;
  std::uint64_t order_ = 0;
  std::size_t fired_ = 0;
};

// Records every request; the test answers them.
class FakeHttpTransport final : public HttpTransport {
 public:
  struct Pending {
    HttpRequest request;
    std::function<void(HttpReply)> done;
  };
  void send(const HttpRequest& request, std::function<void(HttpReply)> done) override {
    sent.push_back(request);
    pending.push_back({request, std::move(done)});
  }
  // Answers the oldest open request.
  void reply(const QByteArray& body, int status = 200);
  void failNext();
  // Answers the oldest open request whose address ends with `pathSuffix`.
  bool replyTo(const QString& pathSuffix, const QByteArray& body, int status = 200);

  std::vector<HttpRequest> sent;
  std::deque<Pending> pending;
};

class FakeReachability final : public Reachability {
 public:
  bool isReachable() override {
    ++checks;
    return reachable;
  }
  bool reachable = true;
  int checks = 0;
};

class MemorySettingsStore final : public SettingsStore {
 public:
  bool getBool(const QString& key) const override { return typed.getBool(key); }
  int getInt(const QString& key) const override { return typed.getInt(key); }
  std::optional<QString> getText(const QString& key) const override { return typed.getText(key); }
  std::optional<std::vector<Date>> getDates(const QString& key) const override { return typed.getDates(key); }
  void setBool(const QString& key, bool v) override { typed.setBool(key, v), ++writesSinceFlush; }
  void setInt(const QString& key, int v) override { typed.setInt(key, v), ++writesSinceFlush; }
  void setText(const QString& key, const QString& v) override { typed.setText(key, v), ++writesSinceFlush; }
  void setDates(const QString& key, const std::vector<Date>& v) override { typed.setDates(key, v), ++writesSinceFlush; }
  void flush() override {
    ++flushes;
    writesSinceFlush = 0;
  }
  QString location() const override { return path; }

  QString path;  // where a test says the values are kept
  TypedValues typed;
  QMap<QString, QVariant>& values = typed.map;
  int flushes = 0;
  int writesSinceFlush = 0;
};

class MemoryCloudStore final : public CloudStore {
 public:
  std::optional<QString> getText(const QString& key) const override {
    if (!visible.contains(key)) return std::nullopt;
    return visible.value(key);
  }
  void setText(const QString& key, const QString& v) override {
    visible[key] = v;
    remote[key] = v;
  }
  void synchronize() override {
    ++syncs;
    visible = remote;
  }
  bool syncsLate() const override { return lateSync; }

  QMap<QString, QString> visible;  // what reads see
  QMap<QString, QString> remote;   // what the next synchronize pulls
  int syncs = 0;
  bool lateSync = true;  // like a phone's store; false like the file store
};

class MemorySecretStore final : public SecretStore {
 public:
  void load(const QStringList& keys, std::function<void(const QStringList&)> done) override {
    loadedKeys += keys;
    // A locked keyring: every key read fails and reads as absent until a
    // load after the unlock.
    QStringList failed;
    for (const QString& key : keys) {
      if (locked) {
        failedKeys.insert(key);
        failed << key;
      } else {
        failedKeys.remove(key);
      }
    }
    if (holdLoads)
      heldLoads.push_back(std::move(done));
    else
      done(failed);
  }
  std::optional<QString> get(const QString& key) const override {
    if (!values.contains(key) || failedKeys.contains(key)) return std::nullopt;
    return values.value(key);
  }
  void set(const QString& key, const QString& v) override {
    values[key] = v;
    failedKeys.remove(key);
  }
  QStringList unreadable() const override {
    QStringList keys(failedKeys.cbegin(), failedKeys.cend());
    keys.sort();
    return keys;
  }
  // The keyring's prompt: answers with `unlockSucceeds` (and unlocks), or
  // waits for the test while `holdUnlocks`.
  void unlock(std::function<void(bool)> done) override {
    ++unlockRequests;
    auto answer = [this, done = std::move(done)] {
      if (unlockSucceeds) locked = false;
      done(unlockSucceeds);
    };
    if (holdUnlocks)
      heldUnlocks.push_back(std::move(answer));
    else
      answer();
  }
  // Locks the store as a keyring locked at start would be: `keys` could not
  // be read.
  void lockWithUnreadable(const QStringList& keys) {
    locked = true;
    for (const QString& key : keys) failedKeys.insert(key);
  }

  QMap<QString, QString> values;
  QStringList loadedKeys;
  // Loads wait until the test calls their callbacks.
  bool holdLoads = false;
  std::vector<std::function<void(const QStringList&)>> heldLoads;
  bool locked = false;
  QSet<QString> failedKeys;
  bool unlockSucceeds = true;
  bool holdUnlocks = false;
  int unlockRequests = 0;
  std::vector<std::function<void()>> heldUnlocks;
};

class FakePushChannel final : public PushChannel {
 public:
  void registerForRemoteNotifications() override { ++registrations; }
  int registrations = 0;
};

// Records what the application hands to the desktop.
class FakeDesktop final : public Desktop {
 public:
  bool openUrl(const QUrl& url) override {
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    opened.push_back(url);
    return true;
  }
  void askHandler(const QString& scheme, std::function<void(bool)> answer) override {
    answer(handlers.contains(scheme));
  }
  void copyText(const QString& text) override { clipboard = text; }
  QString clipboardText() const override { return clipboard; }

  QList<QUrl> opened;
  QStringList handlers{QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("mailto")};
  QString clipboard;
};

class FakeNavigator final : public Navigator {
 public:
  void showInitial() override {
    stack = {QStringLiteral("Main_ViewController")};
    ++initialShown;
  }
  using Navigator::push;
  QWidget* push(const QString& identifier, bool animated, const Prepare&) override {
    stack.push_back(identifier);
    lastAnimated = animated;
    return nullptr;
  }
  QWidget* instantiate(const QString& identifier) override {
    instantiated.push_back(identifier);
    return nullptr;
  }
  QWidget* present(const QString& identifier, const Prepare& prepare) override {
    presented.push_back(identifier);
    return push(identifier, true, prepare);
  }
  void pop(bool) override {
    if (stack.size() > 1) stack.pop_back();
  }
  void makeKeyAndVisible() override { ++madeVisible; }
  std::optional<QList<QWidget*>> screensAbove(const QObject* screen) const override {
    if (!holding.contains(screen)) return std::nullopt;
    return QList<QWidget*>{};
  }
  bool isCovered() const override {
    return stack.contains(QStringLiteral("Login_ViewController")) || stack.contains(QStringLiteral("Forgot_Passcode"));
  }

  QStringList stack;
  // The screens it counts as in the stack, on top (it keeps identifiers).
  QList<const QObject*> holding;
  QStringList presented;  // the screens of `stack` shown as modal sheets
  QStringList instantiated;
  int initialShown = 0;
  int madeVisible = 0;
  bool lastAnimated = false;
};

// The user manager's timers: whether there is one, and each mirrored list.
class FakeUserTimers final : public UserTimers {
 public:
  bool available() const override { return present; }
  void mirror(const QList<NotificationRequest>& requests) override { mirrored.push_back(requests); }
  bool present = true;
  std::vector<QList<NotificationRequest>> mirrored;
};

// All the doubles together, and an application context over them.
struct TestPlatform {
  VirtualScheduler scheduler;
  FakeHttpTransport http;
  FakeReachability reachability;
  MemorySettingsStore settings;
  MemorySecretStore secrets;
  MemoryCloudStore cloud;
  NotificationCenter notifications;
  FakePushChannel push;
  KeyboardManager keyboard;
  SupportChat supportChat;
  IdleTimer idleTimer;
  FakeUserNotifications userNotifications;
  FakeDesktop desktop;
  FakeLocalAuthentication localAuth;
  // The real scheduler of local notifications, in memory, on the virtual
  // clock, delivering to the recording centre.
  FakeUserTimers userTimers;
  ReminderScheduler localNotifications{scheduler, userNotifications, {}, &userTimers};

  PlatformServices services() {
    return {scheduler, http,        reachability, settings,          secrets, cloud,     notifications,     push,
            keyboard,  supportChat, idleTimer,    userNotifications, desktop, localAuth, localNotifications};
  }
};

struct TestApp {
  // By default the service is elsewhere, so that the network check applies
  // (one on this machine is reached without any network).
  static DeploymentConfig remoteService() {
    DeploymentConfig config;
    config.serviceBaseAddress = QStringLiteral("https://service.test/api/");
    return config;
  }
  explicit TestApp(DeploymentConfig config = remoteService()) : ctx(platform.services(), std::move(config)) {}
  TestPlatform platform;
  AppContext ctx;
};

}  // namespace qm::test
