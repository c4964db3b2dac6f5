#include "WatchCommand.h"

#include <fcntl.h>
#include <unistd.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <csignal>
#include <map>
#include <ostream>

#include "ContactsCommand.h"
#include "NotifyCommand.h"
#include "PasscodeLock.h"
#include "ServiceSession.h"
#include "base/DeviceEnv.h"
#include "platform/linux/LinuxPushChannel.h"
#include "platform/linux/QtScheduler.h"
#include "reports/SessionExport.h"

namespace qm::cli {
namespace {

// The push channel keeps its token in a secret store; here it is the
// token this device already has, and nothing is ever written.
class TokenOnly final : public SecretStore {
 public:
  explicit TokenOnly(QString hex) : hex_(std::move(hex)) {}
  void load(const QStringList&, std::function<void(const QStringList&)> done) override { done({}); }
  std::optional<QString> get(const QString& key) const override {
    if (key == QLatin1String(LinuxPushChannel::kTokenKey)) return hex_;
    return std::nullopt;
  }
  void set(const QString&, const QString&) override {}

 private:
  QString hex_;
};

// SIGINT and SIGTERM, while it lives, end the watch through the event loop
// (a pipe that the handler writes to); the earlier handlers come back after.
class InterruptWatch {
 public:
  explicit InterruptWatch(std::function<void()> interrupted) {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd_ = fds_[1];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this, interrupted = std::move(interrupted)] {
                       char drained[16];
                       while (::read(fds_[0], drained, sizeof drained) > 0) {
                       }
                       interrupted();
                     });
    struct sigaction action {};
    action.sa_handler = [](int) {
      const int saved = errno;
      const char byte = 1;
      [[maybe_unused]] const ssize_t n = ::write(writeEnd_, &byte, 1);
      errno = saved;
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~InterruptWatch() {
    if (!notifier_) return;
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    notifier_.reset();
    writeEnd_ = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  bool armed() const { return notifier_ != nullptr; }

 private:
  static inline volatile sig_atomic_t writeEnd_ = -1;
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

}  // namespace

QString watchLine(const QString& time, std::int64_t id, const QString& name, const QString& status) {
  return QStringLiteral("%1  %2  %3 (%4)")
      .arg(time, visibleText(status).leftJustified(7), visibleText(name.trimmed()))
      .arg(id);
}

namespace {

// Everything one watch holds until it ends: the session, the contacts'
// names, the push stream and the interrupt.
class Watch {
 public:
  Watch(CliContext& ctx, const ServiceOptions& opt, Finish finish)
      : ctx_(ctx),
        opt_(opt),
        zone_(opt.timeZone.value_or(DeviceEnv::current().timeZone)),
        finish_(std::move(finish)),
        session_(ctx, "watch") {}

  void start() {
    interrupt_ = std::make_unique<InterruptWatch>([this] { finish_(kExitOk); });
    if (!interrupt_->armed())
      return finish_(failWith(ctx_, "watch", kExitFailure, QStringLiteral("cannot watch for Ctrl+C")));
    session_.open([this](int status) {
      if (status != kExitOk) return finish_(status);
      if (QByteArray::fromHex(session_.access().token.toLatin1()).size() != 32)
        return finish_(
            failWith(ctx_, "watch", kExitLocalState, QStringLiteral("this device's stored token is not a push token")));
      // The list names the contacts, and tells at once whether the service
      // takes this device's token.
      session_.contacts([this](std::variant<std::vector<userList_Model>, int> list) {
        if (const int* failed = std::get_if<int>(&list)) return finish_(*failed);
        for (const userList_Model& c : std::get<std::vector<userList_Model>>(list))
          if (c.id) names_[*c.id] = c.name.value_or(QString());
        follow();
      });
    });
  }

 private:
  void follow() {
    token_ = std::make_unique<TokenOnly>(session_.access().token);
    channel_ = std::make_unique<LinuxPushChannel>(*token_, scheduler_);
    channel_->onRemoteNotification = [this](const QVariantMap& info, const QString& alert) { changed(info, alert); };
    channel_->onStreamReady = [this](bool ready) {
      ctx_.io.err << (ready ? "quillmark-cli watch: watching; Ctrl+C ends\n"
                            : "quillmark-cli watch: the stream dropped; opening it again\n");
      ctx_.io.err.flush();
    };
    channel_->registerForRemoteNotifications();
    channel_->startStream(session_.access().baseAddress + QStringLiteral("push/stream"));
  }

  void changed(const QVariantMap& info, const QString& alert) {
    bool isNumber = false;
    const std::int64_t id = info.value(QStringLiteral("contact_id")).toLongLong(&isNumber);
    const QString status = info.value(QStringLiteral("status")).toString();
    if (!isNumber || status.isEmpty()) return;  // not a presence change
    const auto known = names_.find(id);
    const QString name = known != names_.end() ? known->second : QString();
    const QString time = isoWithOffset(ctx_.now(), zone_);
    if (opt_.json) {
      const QJsonObject o{{"time", time}, {"contact_id", static_cast<qint64>(id)}, {"name", name}, {"status", status}};
      ctx_.io.out << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() << "\n";
    } else {
      ctx_.io.out << watchLine(time, id, name, status).toStdString() << "\n";
    }
    ctx_.io.out.flush();
    if (opt_.notify) {
      NotificationRequest request;
      request.identifier = QStringLiteral("presence-%1").arg(id);
      request.title = QStringLiteral("Quillmark");
      request.body = alert.isEmpty() ? QStringLiteral("%1 is %2").arg(name, status) : alert;
      QString error;
      if (!(ctx_.present ? ctx_.present(request, &error) : presentOnDesktop(request, &error)))
        ctx_.io.err << "quillmark-cli watch: no desktop notification: " << visibleText(error).toStdString() << "\n";
    }
  }

  CliContext& ctx_;
  const ServiceOptions opt_;
  const std::string zone_;
  Finish finish_;
  ServiceSession session_;
  std::map<std::int64_t, QString> names_;
  std::unique_ptr<TokenOnly> token_;
  QtScheduler scheduler_;
  std::unique_ptr<LinuxPushChannel> channel_;
  std::unique_ptr<InterruptWatch> interrupt_;
};

Job runWatch(const ParsedOptions& given, CliContext& ctx, Finish finish) {
  const auto parsed = parseServiceOptions(given);
  if (const QString* error = std::get_if<QString>(&parsed)) {
    finish(badInput(ctx, "watch", *error));
    return nullptr;
  }
  const ServiceOptions& opt = std::get<ServiceOptions>(parsed);
  return whenUnlocked(
      ctx, "watch", opt.passcodeFromStdin,
      [&ctx, opt](Finish unlocked) -> Job {
        auto watch = std::make_shared<Watch>(ctx, opt, std::move(unlocked));
        watch->start();
        return watch;
      },
      std::move(finish));
}

}  // namespace

Command watchCommand() {
  return {"watch",
          "one line per presence change, as it happens, until interrupted",
          {},
          QStringLiteral("Follows the service's push stream as this device and prints one line per presence change\n"
                         "of a watched contact whose notifications are on (time, status, name and id), until\n"
                         "interrupted (Ctrl+C). A dropped stream is opened again; the state of the stream is told\n"
                         "on the standard error. With Quillmark's passcode lock on, it asks for the passcode first.\n"),
          {{"notify", nullptr, "also show each change as a desktop notification."},
           {"json", nullptr, "one JSON object per line: time, contact_id, name, status."},
           {"tz", "ZONE", "IANA time zone of the times written, e.g. Europe/Berlin. Default: the\nsystem's."},
           kPasscodeStdin},
          QStringLiteral("Exit status: 0 when interrupted, 2 on bad arguments, 3 when this device has no identity or\n"
                         "token yet, 4 when the service cannot be reached, 5 when it refuses; ") +
              lockedExitHelp(),
          runWatch};
}

}  // namespace qm::cli
