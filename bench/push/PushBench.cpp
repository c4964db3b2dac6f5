// A presence push on screen: from the moment a writer thread publishes it
// on an event stream to the repaint of the row that shows it, at a steady
// rate, for the contact list (three rows, logged in, on the real clock)
// and for a bare reader of the same stream that writes the status into a
// label. Both read the stream the same way: a socket watched by the event
// loop, split into events, each event's data decoded as JSON.
//
//   push_bench [SECONDS]      (10 by default; each rate runs that long)
// Prints p50, p99 and the worst latency in ms at 10 and 100 events a
// second.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSocketNotifier>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "ContactListReplies.h"
#include "app/Notifications.h"
#include "base/DeviceEnv.h"
#include "contacts/HomeViewController.h"
#include "contacts/UserList_TableViewCell.h"
#include "platform/linux/LinuxPushChannel.h"
#include "platform/linux/QtScheduler.h"
#include "support/FakeUserNotifications.h"
#include "support/Fakes.h"

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

constexpr int kContacts[] = {11, 12, 13};

// Publishes `count` presence events at `rate` a second on `fd`, round the
// three contacts, each with the moment it was written.
void publish(int fd, double rate, int count) {
  const Clock::time_point start = Clock::now() + std::chrono::milliseconds(200);
  for (int i = 0; i < count; ++i) {
    std::this_thread::sleep_until(start + std::chrono::nanoseconds(static_cast<std::int64_t>(i * 1e9 / rate)));
    const int contact = kContacts[i % 3];
    const char* status = (i / 3) % 2 ? "Offline" : "Online";
    char line[160];
    const int n = std::snprintf(line, sizeof line,
                                "event: presence\ndata: {\"contact_id\":%d,\"status\":\"%s\",\"sent\":%lld}\n\n",
                                contact, status, static_cast<long long>(nowNs()));
    if (::write(fd, line, static_cast<std::size_t>(n)) != n) return;
  }
}

// Reads the stream on the main thread and hands each event's data on.
class StreamReader {
 public:
  StreamReader(int fd, std::function<void(const QJsonObject&)> sink)
      : fd_(fd), sink_(std::move(sink)), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { read(); });
  }

 private:
  void read() {
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) return;
    for (const EventStreamParser::Event& e : parser_.feed(QByteArrayView(buffer, n))) {
      const QJsonDocument doc = QJsonDocument::fromJson(e.data);
      if (doc.isObject()) sink_(doc.object());
    }
  }
  int fd_;
  std::function<void(const QJsonObject&)> sink_;
  QSocketNotifier notifier_;
  EventStreamParser parser_;
};

// Latencies of the events shown by a label's repaints: each paint of a
// label shows every event published for it since its last paint.
class PaintClock final : public QObject {
 public:
  void watch(QWidget* label, int contact) {
    labels_[label] = contact;
    label->installEventFilter(this);
  }
  void published(int contact, std::int64_t sentNs) { waiting_[contact].push_back(sentNs); }
  std::vector<double> latenciesMs;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto it = labels_.find(watched);
      if (it != labels_.end()) {
        const std::int64_t now = nowNs();
        for (const std::int64_t sent : std::exchange(waiting_[it->second], {}))
          latenciesMs.push_back(double(now - sent) / 1e6);
      }
    }
    return false;
  }

 private:
  std::map<QObject*, int> labels_;
  std::map<int, std::vector<std::int64_t>> waiting_;
};

// Runs the event loop until `done` or `seconds` have passed.
bool runUntil(const std::function<bool()>& done, double seconds) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Streams `count` events at `rate` into `sink` (after `paints` learns of
// each) and returns the latencies.
std::vector<double> stream(double rate, int count, PaintClock& paints,
                           const std::function<void(const QJsonObject&)>& sink) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return {};
  paints.latenciesMs.clear();
  StreamReader reader(fds[0], [&](const QJsonObject& o) {
    paints.published(o.value(QLatin1String("contact_id")).toInt(),
                     static_cast<std::int64_t>(o.value(QLatin1String("sent")).toDouble()));
    sink(o);
  });
  std::thread writer(publish, fds[1], rate, count);
  runUntil([&] { return paints.latenciesMs.size() >= std::size_t(count); }, count / rate + 5);
  writer.join();
  runUntil([] { return false; }, 0.1);
  ::close(fds[0]);
  ::close(fds[1]);
  return paints.latenciesMs;
}

void print(const char* who, double rate, std::vector<double> ms, int count) {
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) {
    return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size())))];
  };
  std::printf("%-13s %5.0f/s  events %5zu of %5d  p50 %7.2f ms  p99 %7.2f ms  worst %7.2f ms\n", who, rate, ms.size(),
              count, at(0.5), at(0.99), ms.empty() ? 0.0 : ms.back());
}

int run(double seconds) {
  using namespace test;
  const double rates[] = {10, 100};

  // The floor: a label that shows the latest status of the stream.
  std::map<double, std::vector<double>> bare;
  {
    QWidget window;
    window.resize(390, 844);
    QLabel* labels[3];
    PaintClock paints;
    for (int i = 0; i < 3; ++i) {
      labels[i] = new QLabel(QStringLiteral("--"), &window);
      labels[i]->setGeometry(20, 100 + 150 * i, 300, 30);
      paints.watch(labels[i], kContacts[i]);
    }
    window.show();
    runUntil([] { return false; }, 0.3);
    for (const double rate : rates)
      bare[rate] = stream(rate, int(rate * seconds), paints, [&](const QJsonObject& o) {
        const int i = o.value(QLatin1String("contact_id")).toInt() - kContacts[0];
        if (i >= 0 && i < 3) labels[i]->setText(o.value(QLatin1String("status")).toString());
      });
  }

  // The contact list on the real clock.
  ScopedDeviceEnv env({"en_US", "UTC"});
  TestPlatform platform;
  QtScheduler clock;
  const PlatformServices services{clock,
                                  platform.http,
                                  platform.reachability,
                                  platform.settings,
                                  platform.secrets,
                                  platform.cloud,
                                  platform.notifications,
                                  platform.push,
                                  platform.keyboard,
                                  platform.supportChat,
                                  platform.idleTimer,
                                  platform.userNotifications,
                                  platform.desktop,
                                  platform.localAuth,
                                  platform.localNotifications};
  AppContext ctx(services, TestApp::remoteService());
  FakeNavigator navigator;
  ctx.navigator = &navigator;
  FakeUserNotifications center;
  QWidget window;
  window.resize(390, 844);
  auto* home = new HomeViewController(ctx, center, &window);
  home->resize(390, 844);
  ctx.settings.setText(UserDefaultsKeys::GET_UUID, QString::fromLatin1(kIdentity));
  ctx.settings.setText(UserDefaultsKeys::GET_DeviceToken, QString::fromLatin1(kToken));
  ctx.settings.setBool(UserDefaultsKeys::Introshowed, true);
  ctx.settings.setBool(UserDefaultsKeys::RateGiven, true);
  window.show();
  home->loadIfNeeded();
  home->viewWillAppear();
  home->viewDidAppear();
  const QByteArray list =
      listJson({contactJson(11, "Offline"), contactJson(12, "Offline"), contactJson(13, "Offline")});
  // Every request of the start is answered as it comes, the list included.
  const auto answered = [&] {
    for (const char* path : {"login", "contact", "user/info"})
      platform.http.replyTo(QLatin1String(path), path == std::string_view("login")     ? kOk
                                                 : path == std::string_view("contact") ? list
                                                                                       : kLinked);
    return home->cellAt(2) != nullptr;
  };
  if (!runUntil(answered, 10)) {
    std::fprintf(stderr, "push_bench: the contact list did not show three rows\n");
    return 1;
  }
  runUntil(
      [&] {
        answered();
        return false;
      },
      1.5);  // the live-status observer, the entry animations
  AppNotifications handlers(ctx, center);
  PaintClock paints;
  for (int i = 0; i < 3; ++i)
    paints.watch(home->cellAt(i)->findChild<QLabel*>(QStringLiteral("lbl_online_status")), kContacts[i]);
  std::map<double, std::vector<double>> app;
  for (const double rate : rates)
    app[rate] = stream(rate, int(rate * seconds), paints,
                       [&](const QJsonObject& o) { handlers.didReceiveRemoteNotification(o.toVariantMap()); });

  std::printf("push published -> the row repainted, %.0f s at each rate\n", seconds);
  for (const double rate : rates) {
    print("bare reader", rate, bare[rate], int(rate * seconds));
    print("contact list", rate, app[rate], int(rate * seconds));
  }
  return 0;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return qm::run(argc > 1 ? std::atof(argv[1]) : 10);
}
