#include "gui/Tour.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "app/Config.h"
#include "app/PasscodeSettings.h"
#include "app/ScreenIds.h"
#include "base/Localization.h"
#include "contacts/BarChartView.h"
#include "contacts/HomeViewController.h"
#include "contacts/OnboardingPager.h"
#include "contacts/RatePopUp.h"
#include "contacts/UserAdd_ViewController.h"
#include "contacts/UserDetail_ViewController.h"
#include "detox/Detox_ViewController.h"
#include "gui/MainWindow.h"
#include "linking/GetStarted_ViewController.h"
#include "linking/NumberCode_ViewController.h"
#include "linking/Number_ViewController.h"
#include "linking/QR_ViewController.h"
#include "lock/Login_ViewController.h"
#include "lock/Set_Passcode_ViewController.h"
#include "platform/linux/DesktopNotifications.h"
#include "service/Endpoints.h"
#include "shell/Main_ViewController.h"
#include "shell/SupportChat_ViewController.h"
#include "shell/Web_ViewController.h"
#include "timeline/Timeline_ViewController.h"
#include "ui/AlertCenter.h"
#include "ui/CountryPicker.h"
#include "ui/DropDown.h"
#include "ui/TableView.h"
#include "ui/TimePicker.h"

namespace qm {

namespace {

constexpr double kPollSeconds = 0.1;
// Time for animations to come to rest before a picture.
constexpr double kSettleSeconds = 0.8;
// Time for the support team's canned first answer.
constexpr double kAnswerSeconds = 4.0;
// Time for an alert to close before the picture after it.
constexpr double kAlertCloseSeconds = 0.3;

// A key pressed and released in `widget`, as the keyboard would.
void pressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QCoreApplication::sendEvent(widget, &release);
}

// Whether the service runs on this machine (the development service):
// only there does the tour change the user's contacts.
bool isLocalService(const QString& base) { return isLoopbackHost(QUrl(base).host()); }

QString fileStem(QString step) {
  step.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
  return step.toLower();
}

// A picture after the animations came to rest.
TourSteps settledCapture(const QString& what) { return {step::pause(kSettleSeconds), step::capture(what)}; }

// The steps of several parts, one after the other.
TourSteps join(std::initializer_list<TourSteps> parts) {
  TourSteps all;
  for (const TourSteps& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

namespace step {

using Kind = TourStep::Kind;

TourStep waitFor(QString what, std::function<bool()> ready) {
  return {.kind = Kind::waitFor, .what = std::move(what), .ready = std::move(ready)};
}
TourStep pause(double seconds) { return {.kind = Kind::pause, .seconds = seconds}; }
TourStep capture(QString what) { return {.kind = Kind::capture, .what = std::move(what)}; }
TourStep act(std::function<void()> action) { return {.kind = Kind::act, .action = std::move(action)}; }
TourStep ask(std::function<void(std::function<void()> answered)> request) {
  return {.kind = Kind::ask, .ask = std::move(request)};
}
TourStep expand(std::function<TourSteps()> make) { return {.kind = Kind::expand, .expand = std::move(make)}; }

}  // namespace step

Tour::Tour(AppContext& ctx, MainWindow& window, QString directory, QObject* parent)
    : QObject(parent),
      ctx_(ctx),
      window_(window),
      directory_(std::move(directory)),
      dev_(ctx.platform.http, ctx.config.serviceBaseAddress) {}

Tour::~Tour() { *alive_ = false; }

void Tour::start(std::function<void(int, const QString&)> finished) {
  finished_ = std::move(finished);
  // The tour never walks around the lock.
  if (PasscodeSettings::isOn(ctx_.settings)) {
    fail(QStringLiteral("the passcode lock is on; turn it off to take the tour"));
    return;
  }
  if (!QDir().mkpath(directory_)) {
    fail(QStringLiteral("cannot make the folder %1").arg(directory_));
    return;
  }
  run(tourSteps());
}

HomeViewController* Tour::homeScreen() const { return window_.findChild<HomeViewController*>(); }

Main_ViewController* Tour::container() const {
  return qobject_cast<Main_ViewController*>(window_.navigator().screens().value(0));
}

UserAdd_ViewController* Tour::addScreen() const {
  return qobject_cast<UserAdd_ViewController*>(window_.navigator().top());
}

Timeline_ViewController* Tour::timelineScreen() const {
  return qobject_cast<Timeline_ViewController*>(window_.navigator().top());
}

UserDetail_ViewController* Tour::detailScreen() const {
  return qobject_cast<UserDetail_ViewController*>(window_.navigator().top());
}

// ---------------------------------------------------------------------------
// The runner

void Tour::run(TourSteps steps) {
  steps_.insert(steps_.begin(), std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
  runNext();
}

void Tour::runNext() {
  while (!done_) {
    if (steps_.empty()) return finish();
    TourStep next = std::move(steps_.front());
    steps_.pop_front();
    switch (next.kind) {
      case TourStep::Kind::act:
        next.action();
        continue;
      case TourStep::Kind::expand:
        run(next.expand());
        return;
      case TourStep::Kind::capture:
        capture(next.what);
        continue;
      case TourStep::Kind::waitFor:
        waitFor(next.what, next.ready);
        return;
      case TourStep::Kind::pause:
        ctx_.scheduler.singleShot(next.seconds, [this, alive = std::weak_ptr<bool>(alive_)] {
          if (!alive.expired()) runNext();
        });
        return;
      case TourStep::Kind::ask:
        next.ask([this, alive = std::weak_ptr<bool>(alive_)] {
          if (!alive.expired()) runNext();
        });
        return;
    }
  }
}

void Tour::waitFor(const QString& what, const std::function<bool()>& ready) {
  const Date deadline = ctx_.scheduler.now() + std::chrono::milliseconds(static_cast<long long>(stepTimeout * 1000));
  auto poll = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> weakPoll = poll;
  *poll = [this, alive = std::weak_ptr<bool>(alive_), what, ready, deadline, weakPoll] {
    if (alive.expired() || done_) return;
    if (ready()) return runNext();
    if (ctx_.scheduler.now() >= deadline) return fail(QStringLiteral("waited in vain for %1").arg(what));
    // Each poll keeps the next one alive.
    if (auto self = weakPoll.lock()) ctx_.scheduler.singleShot(kPollSeconds, [self] { (*self)(); });
  };
  ctx_.scheduler.post([poll] { (*poll)(); });
}

void Tour::capture(const QString& what) {
  const QString file =
      QDir(directory_)
          .filePath(QStringLiteral("%1-%2.png").arg(pictures_.size() + 1, 2, 10, QLatin1Char('0')).arg(fileStem(what)));
  if (!window_.grab().save(file, "PNG")) return fail(QStringLiteral("could not save %1").arg(file));
  pictures_ << file;
  AlertCenter* alerts = AlertCenter::of(&window_);
  if (const Alert* alert = alerts->current()) {
    // An alert that came up on the way is part of the picture; the walk
    // goes on behind it with its cancelling answer.
    QString answer = alert->actions.isEmpty() ? QString() : alert->actions.front().title;
    for (const AlertAction& a : alert->actions)
      if (a.style == AlertActionStyle::Cancel) answer = a.title;
    alerts->tap(answer);
    steps_.push_front(step::capture(what + QStringLiteral(" after alert")));
    steps_.push_front(step::pause(kAlertCloseSeconds));
  }
}

void Tour::fail(const QString& why) {
  if (done_) return;
  done_ = true;
  if (finished_) finished_(1, QStringLiteral("tour stopped: %1 (%2 pictures saved)").arg(why).arg(pictures_.size()));
}

void Tour::finish() {
  if (done_) return;
  done_ = true;
  if (finished_) finished_(0, QStringLiteral("tour done: %1 pictures in %2").arg(pictures_.size()).arg(directory_));
}

// ---------------------------------------------------------------------------
// The table

TourSteps Tour::tourSteps() {
  auto detox = [this] { return qobject_cast<Detox_ViewController*>(window_.navigator().top()); };
  auto chat = [this] { return qobject_cast<SupportChat_ViewController*>(window_.navigator().top()); };
  auto sheet = [this] { return window_.findChild<CountryPicker*>(); };
  auto popup = [this] { return homeScreen()->findChild<RatePopUp*>(); };
  return join({
      {
          step::waitFor(QStringLiteral("the home screen"),
                        [this] { return homeScreen() && homeScreen()->isVisible(); }),
          // The pager, when the onboarding shows, is there from the home's load.
          step::pause(1.0),
          step::expand([this] { return homeScreen()->pager() ? onboardingPage(0) : TourSteps{}; }),

          // The contact list.
          step::waitFor(QStringLiteral("the contact list"),
                        [this] {
                          HomeViewController* h = homeScreen();
                          return h && window_.navigator().screens().size() == 1 && !h->rows().empty() &&
                                 h->cellAt(0) != nullptr && !h->progress().isShown();
                        }),
          step::pause(1.2),
          step::capture(QStringLiteral("home")),

          // The rating prompt comes on the fourth appearance of the list
          // while the user has not answered it: the tour sets the count
          // just before.
          step::act([this] {
            ctx_.settings.setBool(UserDefaultsKeys::RateGiven, false);
            ctx_.settings.setInt(UserDefaultsKeys::processCompletedCount, 3);
            homeScreen()->viewWillAppear();
          }),
          step::waitFor(QStringLiteral("the rating prompt"), [popup] { return popup() && popup()->isVisible(); }),
      },
      settledCapture(QStringLiteral("rating prompt")),
      {
          step::act([popup] {
            if (auto* later = popup() ? popup()->findChild<QPushButton*>(QStringLiteral("laterBtn")) : nullptr)
              later->click();
          }),

          // The side menu.
          step::act([this] {
            if (!container()) return fail(QStringLiteral("no side-menu container"));
            container()->revealSideMenu();
          }),
          step::waitFor(QStringLiteral("the open side menu"), [this] { return container()->isExpanded(); }),
      },
      settledCapture(QStringLiteral("side menu")),
      {
          step::act([this] { container()->sideMenuState(false); }),
          step::waitFor(QStringLiteral("the closed side menu"),
                        [this] { return !container()->isExpanded() && !container()->isAnimating(); }),

          // The detox screen with the switch on, an interval and a duration
          // chosen, and the time picker open at 21:30.
          step::act([this] {
            ctx_.settings.setBool(UserDefaultsKeys::DetoxSwitch_On, true);
            // Notifications allowed, as a user who sets a reminder has.
            ctx_.settings.setText(QString::fromLatin1(DesktopNotifications::kPermissionKey), QStringLiteral("granted"));
            homeScreen()->Get_Detox_btn_Action();
          }),
          step::waitFor(QStringLiteral("the detox screen"), [detox] { return detox() && detox()->isVisible(); }),
          step::act([detox] {
            Detox_ViewController* d = detox();
            d->DayAddList_Action(0);
            d->listSelect()->choose(1);
            d->DayAddList_Action(1);
            d->listSelect()->choose(1);
            d->timePicker()->open();
            d->timePicker()->setTime(QTime(21, 30));
            d->ontimePickerValueChanged();
          }),
      },
      settledCapture(QStringLiteral("detox")),
      {
          step::act([this, detox] {
            if (Detox_ViewController* d = detox()) d->timePicker()->endEditing();
            window_.navigator().pop(false);
          }),

          // The FAQ page.
          step::act([this] { homeScreen()->FAQ_Action(); }),
          step::waitFor(QStringLiteral("the FAQ page"),
                        [this] {
                          auto* web = qobject_cast<Web_ViewController*>(window_.navigator().top());
                          return web && web->settled();
                        }),
      },
      settledCapture(QStringLiteral("web page")),
      {
          step::act([this] { window_.navigator().pop(true); }),

          // The support chat: a question, and the team's first answer,
          // which comes by push a few seconds later; the picture shows it
          // when it came in time.
          step::act([this] { homeScreen()->Live_Support_Btn_Action(); }),
          step::waitFor(QStringLiteral("the support chat"), [chat] { return chat() && !chat()->progress().isShown(); }),
          step::act([this, chat] {
            messagesBefore_ = chat()->messages().size();
            auto* box = chat()->findChild<QPlainTextEdit*>(QStringLiteral("tf_message"));
            if (!box) return fail(QStringLiteral("the chat has no message box"));
            box->setPlainText(Tr::L("Hi! How long does the first report take?"));
            chat()->Send_Btn_Action();
          }),
          step::waitFor(QStringLiteral("the message sent"),
                        [this, chat] { return chat() && chat()->messages().size() > messagesBefore_; }),
          step::pause(kAnswerSeconds),
          step::capture(QStringLiteral("support chat")),
          step::act([this] { window_.navigator().pop(true); }),

          // The first contact's reports, once the chart's entry animation
          // ran its course.
          step::act([this] { homeScreen()->detailClicked(0); }),
          step::waitFor(QStringLiteral("the first contact's report"),
                        [this] {
                          UserDetail_ViewController* d = detailScreen();
                          return d && d->viewModelLog().arrUserLog().has_value() && !d->progress().isShown();
                        }),
          step::pause(BarChartView::kEntryAnimationSeconds + 0.5),
          step::capture(QStringLiteral("detail daily")),
      },
      period(1, QStringLiteral("detail weekly")),
      period(2, QStringLiteral("detail monthly")),
      period(3, QStringLiteral("detail pattern")),
      // Tomorrow, a day without sessions: no period button is chosen and the
      // table says that there are none.
      {step::act(onDetail([](UserDetail_ViewController& d) {
        d.BarChart_Selection_Action(0);
        d.BarChart_Arrow_Selection_Action(1);
      }))},
      settledCapture(QStringLiteral("detail empty day")),
      {step::act(onDetail([](UserDetail_ViewController& d) { d.BarChart_Selection_Action(0); }))},
      // The export's choice of what to save; the walk answers it with Cancel.
      {step::act(onDetail([](UserDetail_ViewController& d) { d.Export_btn_Action(); }))},
      settledCapture(QStringLiteral("detail export")),
      {step::act(onDetail([](UserDetail_ViewController& d) { d.Edit_btn_Action(); }))},
      settledCapture(QStringLiteral("edit popup")),
      {
          step::act([this] {
            if (UserDetail_ViewController* d = detailScreen()) d->Cancel_btn_Action();
            window_.navigator().pop(false);
          }),

          // The day's timeline of every contact, live: its pushes and the
          // logs it fetches come in while it is on show. The picture waits
          // until every contact's logs are answered; on a day on which some
          // contact has no session yet (just after midnight) it shows the
          // latest of the last week's days on which every contact has one.
          step::act([this] { homeScreen()->Timeline_Btn_Action(); }),
          step::waitFor(QStringLiteral("every contact's logs on the timeline"),
                        [this] {
                          const Timeline_ViewController* t = timelineScreen();
                          return t && !t->model().rows().empty() && t->refreshesPending() == 0;
                        }),
          step::act([this] {
            Timeline_ViewController* t = timelineScreen();
            if (!t) return fail(QStringLiteral("the timeline closed"));
            auto everyRowHasBars = [t] {
              const auto& rows = t->model().rows();
              return std::all_of(rows.begin(), rows.end(), [](const auto& row) { return !row.day.bars.empty(); });
            };
            int back = 0;
            for (; back < 7 && !everyRowHasBars(); ++back) t->Day_Arrow_Action(0);
            if (!everyRowHasBars())
              for (; back > 0; --back) t->Day_Arrow_Action(1);  // none has: today as it is
          }),
          step::pause(kSettleSeconds),
          step::capture(QStringLiteral("timeline")),
          step::act([this] { window_.navigator().pop(false); }),

          // Adding a contact, and the country picker filtered by typing.
          step::act([this] { window_.navigator().push(ScreenId::userAdd, true); }),
          step::waitFor(QStringLiteral("the add-contact screen"),
                        [this] { return addScreen() && addScreen()->isVisible(); }),
      },
      settledCapture(QStringLiteral("add contact")),
      {
          step::act([this] { addScreen()->btn_Choose_Country_Click(); }),
          step::waitFor(QStringLiteral("the country picker"), [sheet] { return sheet() && sheet()->isVisible(); }),
          step::act([this, sheet] {
            auto* search = sheet()->findChild<QLineEdit*>(QStringLiteral("tf_search"));
            if (!search) return fail(QStringLiteral("the country picker has no search field"));
            search->setText(QStringLiteral("u"));
          }),
      },
      settledCapture(QStringLiteral("country picker")),
      {
          step::act([this, sheet] {
            CountryPicker* picker = sheet();
            auto* search = picker ? picker->findChild<QLineEdit*>(QStringLiteral("tf_search")) : nullptr;
            if (!search) return fail(QStringLiteral("the country picker closed early"));
            search->setText(QStringLiteral("united kingdom"));
            pressKey(search, Qt::Key_Down);
            pressKey(search, Qt::Key_Return);
          }),
          step::expand(
              [this] { return isLocalService(ctx_.config.serviceBaseAddress) ? onLocalService() : TourSteps{}; }),
      },
      lockSteps(),
  });
}

// One onboarding page, then the next, or the screen after the last.
TourSteps Tour::onboardingPage(int page) {
  return join({
      {step::waitFor(QStringLiteral("onboarding page %1").arg(page + 1),
                     [this, page] {
                       OnboardingPager* pager = homeScreen()->pager();
                       return pager && std::abs(pager->position() - page) < 1e-3;
                     })},
      settledCapture(QStringLiteral("onboarding %1").arg(page + 1)),
      {step::expand([this, page] {
        OnboardingPager* pager = homeScreen()->pager();
        if (!pager) {
          fail(QStringLiteral("the onboarding closed early"));
          return TourSteps{};
        }
        pager->continueButton()->click();
        return page + 1 < pager->pageCount() ? onboardingPage(page + 1) : afterOnboarding();
      })},
  });
}

// The last page leads on to adding a number once the list is in, or stays
// on the list of an account at its limit (the demo's three contacts); the
// tour goes on from the list.
TourSteps Tour::afterOnboarding() {
  return join({
      {step::waitFor(QStringLiteral("the screen after the onboarding"),
                     [this] { return window_.navigator().screens().size() > 1 || ctx_.globals.loginSucceeded; })},
      settledCapture(QStringLiteral("after onboarding")),
      {step::act([this] {
        if (window_.navigator().screens().size() > 1) window_.navigator().pop(true);
      })},
  });
}

TourSteps Tour::period(int tag, const QString& what) {
  return {step::expand([this, tag, what] {
    UserDetail_ViewController* d = detailScreen();
    if (!d) {
      fail(QStringLiteral("the detail screen closed"));
      return TourSteps{};
    }
    d->BarChart_Selection_Action(tag);
    return settledCapture(what);
  })};
}

std::function<void()> Tour::onDetail(std::function<void(UserDetail_ViewController&)> action) {
  return [this, action = std::move(action)] {
    UserDetail_ViewController* d = detailScreen();
    if (!d) return fail(QStringLiteral("the detail screen closed"));
    action(*d);
  };
}

// ---------------------------------------------------------------------------
// On the development service: a contact added up to its one-time code, and
// the linking. The demo account is linked: the tour unlinks it first, links
// it by the pairing code, and unlinks it once more for the QR code (linked
// again by the QR's page).

TourSteps Tour::onLocalService() {
  auto start = [this] { return qobject_cast<GetStarted_ViewController*>(window_.navigator().top()); };
  auto number = [this] { return qobject_cast<Number_ViewController*>(window_.navigator().top()); };
  auto code = [this] { return qobject_cast<NumberCode_ViewController*>(window_.navigator().top()); };
  auto qr = [this] { return qobject_cast<QR_ViewController*>(window_.navigator().top()); };
  return join({
      {
          step::ask([this](std::function<void()> answered) { makeRoomForOneMore(std::move(answered)); }),
          step::act([this] {
            UserAdd_ViewController* add = addScreen();
            if (!add) return fail(QStringLiteral("the add-contact screen closed"));
            add->findChild<QLineEdit*>(QStringLiteral("tf_Name"))->setText(QStringLiteral("Dora"));
            add->findChild<QLineEdit*>(QStringLiteral("tf_Number"))->setText(QStringLiteral("7700900123"));
            add->Btn_Save_Action();
          }),
          step::waitFor(QStringLiteral("the one-time code panel"),
                        [this] { return addScreen() && addScreen()->isCodePanelShown(); }),
      },
      settledCapture(QStringLiteral("code panel")),
      {
          // Giving up deletes the unverified number again.
          step::act([this] {
            if (UserAdd_ViewController* add = addScreen()) add->otp_close_Btn_Click11();
          }),
          step::pause(kSettleSeconds),
          step::act([this] { window_.navigator().pop(false); }),

          // Linking by the pairing code.
          devPage("POST", [] { return QStringLiteral("dev/unlink"); }),
          step::act([this] { window_.navigator().push(ScreenId::getStarted, true); }),
          step::waitFor(QStringLiteral("the get-started screen"),
                        [start] { return start() && start()->isVisible() && !start()->progress().isShown(); }),
      },
      settledCapture(QStringLiteral("get started")),
      {
          step::act([this, start] {
            if (!start()) return fail(QStringLiteral("the get-started screen closed"));
            start()->Btn_Number_Page_Action();
          }),
          step::waitFor(QStringLiteral("the phone-number screen"),
                        [number] { return number() && number()->isVisible(); }),
          step::act([number] {
            number()->findChild<QLineEdit*>(QStringLiteral("tf_Number"))->setText(QStringLiteral("4477009001"));
          }),
      },
      settledCapture(QStringLiteral("phone number")),
      {
          step::act([this, number] {
            if (!number()) return fail(QStringLiteral("the phone-number screen closed"));
            number()->Btn_Next_Action();
          }),
          step::waitFor(QStringLiteral("the pairing code"), [code] { return code() && code()->isVisible(); }),
      },
      settledCapture(QStringLiteral("pairing code")),
      {
          // The user types the code into WhatsApp: the account is linked,
          // the screen sees it and goes home with the good news.
          devPage("GET", [this] { return QStringLiteral("dev/pair/") + ctx_.globals.pairingCode; }),
          step::waitFor(
              QStringLiteral("the contact list after linking"),
              [this] { return window_.navigator().screens().size() == 1 && AlertCenter::of(&window_)->current(); }),
          step::capture(QStringLiteral("linked")),

          // Linking by the QR code.
          devPage("POST", [] { return QStringLiteral("dev/unlink"); }),
          step::act([this] { window_.navigator().push(ScreenId::qr, true); }),
          step::waitFor(QStringLiteral("the QR code"), [qr] { return qr() && !qr()->shownQrImage().isNull(); }),
      },
      settledCapture(QStringLiteral("qr code")),
      {
          step::act([qr] {
            if (qr()) qr()->Back_Action();
          }),
          // Linked again, as the demo user was.
          step::ask([this](std::function<void()> answered) {
            ctx_.client.sendServiceRequest(Endpoints::userInit(), [this, alive = std::weak_ptr<bool>(alive_),
                                                                   answered = std::move(answered)](HttpReply reply) {
              if (alive.expired() || done_) return;
              const QString address = QJsonDocument::fromJson(reply.body)
                                          .object()
                                          .value(QLatin1String("qrcode"))
                                          .toObject()
                                          .value(QLatin1String("url"))
                                          .toString();
              const QString token = address.section(u'/', -1).section(u'.', 0, 0);
              steps_.push_front(devPage("GET", [token] { return QStringLiteral("dev/link/") + token; }));
              answered();
            });
          }),
      },
  });
}

TourStep Tour::devPage(const QByteArray& method, std::function<QString()> path) {
  return step::ask([this, method, path = std::move(path)](std::function<void()> answered) {
    const QString page = path();
    dev_.send(method, dev_.pageAddress(page), ctx_.credentials.deviceToken(),
              [this, alive = std::weak_ptr<bool>(alive_), page, answered = std::move(answered)](HttpReply reply) {
                if (alive.expired() || done_) return;
                if (!DevServiceClient::succeeded(reply))
                  return fail(QStringLiteral("the development service refused %1 (%2)").arg(page).arg(reply.status));
                answered();
              });
  });
}

void Tour::makeRoomForOneMore(std::function<void()> then) {
  auto alive = std::weak_ptr<bool>(alive_);
  ctx_.client.sendServiceRequest(Endpoints::contactList(), [this, alive, then](HttpReply reply) {
    if (alive.expired() || done_) return;
    const QJsonArray contacts = QJsonDocument::fromJson(reply.body).object().value(QLatin1String("contacts")).toArray();
    if (contacts.size() < 3) return then();
    const qint64 last = contacts.last().toObject().value(QLatin1String("id")).toInteger();
    ctx_.client.sendServiceRequest(Endpoints::deleteContact(std::int64_t(last)), [this, alive, then](HttpReply) {
      if (!alive.expired() && !done_) then();
    });
  });
}

// ---------------------------------------------------------------------------
// The lock: its settings (with the Notifications switch), the set-passcode
// screen with the question list open, and the lock screen, also as it is
// while the keyring is locked.

TourSteps Tour::lockSteps() {
  return join({
      {step::act([this] {
        if (!container()) return fail(QStringLiteral("no side-menu container"));
        // As a user finds it after "Don't Allow": the Notifications switch off.
        ctx_.platform.userNotifications.setAuthorization(false);
        container()->showContent(ScreenId::setting);
      })},
      settledCapture(QStringLiteral("lock settings")),
      {
          step::act([this] {
            ctx_.platform.userNotifications.setAuthorization(true);
            setScreen_ =
                qobject_cast<Set_Passcode_ViewController*>(window_.navigator().push(ScreenId::setPasscode, true));
            if (!setScreen_) return fail(QStringLiteral("no set-passcode screen"));
          }),
          step::pause(kSettleSeconds),
          step::act([this] {
            if (!setScreen_) return fail(QStringLiteral("the set-passcode screen closed"));
            setScreen_->btn_Choose_Question_Click();
          }),
      },
      settledCapture(QStringLiteral("set passcode questions")),
      {step::act([this] {
        window_.navigator().pop(true);
        window_.navigator().push(ScreenId::login, true);
      })},
      settledCapture(QStringLiteral("lock screen")),
      {step::act([this] {
        lockScreen_ = qobject_cast<Login_ViewController*>(window_.navigator().top());
        if (!lockScreen_) return fail(QStringLiteral("no lock screen"));
        // As it shows when the desktop's keyring is still locked.
        lockScreen_->showPasscodeState(passcode::StoredPasscode::unreadable);
      })},
      settledCapture(QStringLiteral("lock screen keyring locked")),
      {step::act([this] {
        if (lockScreen_) window_.navigator().pop(lockScreen_, true);
        container()->showContent(ScreenId::home);
      })},
  });
}

}  // namespace qm
