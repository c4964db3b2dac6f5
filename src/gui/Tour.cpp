#include "gui/Tour.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include "app/Config.h"
#include "base/Localization.h"
#include "contacts/BarChartView.h"
#include "contacts/HomeViewController.h"
#include "contacts/OnboardingPager.h"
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
#include "contacts/RatePopUp.h"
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

}  // namespace

Tour::Tour(AppContext& ctx, MainWindow& window, QString directory, QObject* parent)
    : QObject(parent), ctx_(ctx), window_(window), directory_(std::move(directory)) {}

Tour::~Tour() { *alive_ = false; }

void Tour::start(std::function<void(int, const QString&)> finished) {
  finished_ = std::move(finished);
  // The tour never walks around the lock.
  if (ctx_.settings.getBool(UserDefaultsKeys::Passcode_On)) {
    fail(QStringLiteral("the passcode lock is on; turn it off to take the tour"));
    return;
  }
  if (!QDir().mkpath(directory_)) {
    fail(QStringLiteral("cannot make the folder %1").arg(directory_));
    return;
  }
  waitFor(
      QStringLiteral("the home screen"), [this] { return homeScreen() && homeScreen()->isVisible(); },
      [this] {
        // The pager, when the onboarding shows, is there from the home's load.
        after(1.0, [this] {
          if (homeScreen()->pager())
            onboarding(0);
          else
            home();
        });
      });
}

HomeViewController* Tour::homeScreen() const { return window_.findChild<HomeViewController*>(); }

UserAdd_ViewController* Tour::addScreen() const {
  return qobject_cast<UserAdd_ViewController*>(window_.navigator().top());
}

UserDetail_ViewController* Tour::detailScreen() const {
  return qobject_cast<UserDetail_ViewController*>(window_.navigator().top());
}

void Tour::waitFor(const QString& what, std::function<bool()> ready, Next then) {
  const Date deadline = ctx_.scheduler.now() + std::chrono::milliseconds(static_cast<long long>(stepTimeout * 1000));
  auto poll = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> weakPoll = poll;
  *poll = [this, alive = std::weak_ptr<bool>(alive_), what, ready = std::move(ready), then = std::move(then), deadline,
           weakPoll] {
    if (alive.expired() || done_) return;
    if (ready()) {
      then();
      return;
    }
    if (ctx_.scheduler.now() >= deadline) {
      fail(QStringLiteral("waited in vain for %1").arg(what));
      return;
    }
    // Each poll keeps the next one alive.
    if (auto self = weakPoll.lock()) ctx_.scheduler.singleShot(kPollSeconds, [self] { (*self)(); });
  };
  ctx_.scheduler.post([poll] { (*poll)(); });
}

void Tour::after(double seconds, Next then) {
  ctx_.scheduler.singleShot(seconds, [alive = std::weak_ptr<bool>(alive_), this, then = std::move(then)] {
    if (!alive.expired() && !done_) then();
  });
}

void Tour::capture(const QString& step, Next then) {
  const QString file =
      QDir(directory_)
          .filePath(QStringLiteral("%1-%2.png").arg(pictures_.size() + 1, 2, 10, QLatin1Char('0')).arg(fileStem(step)));
  if (!window_.grab().save(file, "PNG")) {
    fail(QStringLiteral("could not save %1").arg(file));
    return;
  }
  pictures_ << file;
  AlertCenter* alerts = AlertCenter::of(&window_);
  if (const Alert* alert = alerts->current()) {
    // An alert that came up on the way is part of the picture; the walk
    // goes on behind it with its cancelling answer.
    QString answer = alert->actions.isEmpty() ? QString() : alert->actions.front().title;
    for (const AlertAction& a : alert->actions)
      if (a.style == AlertActionStyle::Cancel) answer = a.title;
    alerts->tap(answer);
    after(0.3, [this, step, then] { capture(step + QStringLiteral(" after alert"), then); });
    return;
  }
  then();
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
// The steps

void Tour::onboarding(int page) {
  waitFor(
      QStringLiteral("onboarding page %1").arg(page + 1),
      [this, page] {
        OnboardingPager* pager = homeScreen()->pager();
        return pager && std::abs(pager->position() - page) < 1e-3;
      },
      [this, page] {
        after(kSettleSeconds, [this, page] {
          capture(QStringLiteral("onboarding %1").arg(page + 1), [this, page] {
            OnboardingPager* pager = homeScreen()->pager();
            if (!pager) return fail(QStringLiteral("the onboarding closed early"));
            pager->continueButton()->click();
            if (page + 1 < pager->pageCount()) return onboarding(page + 1);
            // The last page leads on to adding a number once the list is
            // in, or stays on the list of an account at its limit (the
            // demo's three contacts); the tour goes on from the list.
            waitFor(
                QStringLiteral("the screen after the onboarding"),
                [this] { return window_.navigator().screens().size() > 1 || ctx_.globals.loginSucceeded; },
                [this] {
                  after(kSettleSeconds, [this] {
                    capture(QStringLiteral("after onboarding"), [this] {
                      if (window_.navigator().screens().size() > 1) window_.navigator().pop(true);
                      home();
                    });
                  });
                });
          });
        });
      });
}

void Tour::home() {
  waitFor(
      QStringLiteral("the contact list"),
      [this] {
        HomeViewController* h = homeScreen();
        return h && window_.navigator().screens().size() == 1 && !h->rows().empty() && h->cellAt(0) != nullptr &&
               !h->progress().isShown();
      },
      [this] { after(1.2, [this] { capture(QStringLiteral("home"), [this] { ratingPrompt(); }); }); });
}

// The rating prompt comes on the fourth appearance of the list while the
// user has not answered it: the tour sets the count just before.
void Tour::ratingPrompt() {
  ctx_.settings.setBool(UserDefaultsKeys::RateGiven, false);
  ctx_.settings.setInt(UserDefaultsKeys::processCompletedCount, 3);
  homeScreen()->viewWillAppear();
  auto popup = [this] { return homeScreen()->findChild<RatePopUp*>(); };
  waitFor(
      QStringLiteral("the rating prompt"), [popup] { return popup() && popup()->isVisible(); },
      [this, popup] {
        after(kSettleSeconds, [this, popup] {
          capture(QStringLiteral("rating prompt"), [this, popup] {
            if (auto* later = popup() ? popup()->findChild<QPushButton*>(QStringLiteral("laterBtn")) : nullptr)
              later->click();
            sideMenu();
          });
        });
      });
}

void Tour::sideMenu() {
  auto* container = qobject_cast<Main_ViewController*>(window_.navigator().screens().value(0));
  if (!container) return fail(QStringLiteral("no side-menu container"));
  container->revealSideMenu();
  waitFor(
      QStringLiteral("the open side menu"), [container] { return container->isExpanded(); },
      [this, container] {
        after(kSettleSeconds, [this, container] {
          capture(QStringLiteral("side menu"), [this, container] {
            container->sideMenuState(false);
            waitFor(
                QStringLiteral("the closed side menu"),
                [container] { return !container->isExpanded() && !container->isAnimating(); }, [this] { detox(); });
          });
        });
      });
}

// The detox screen with the switch on, an interval and a duration chosen,
// and the time picker open at 21:30.
void Tour::detox() {
  ctx_.settings.setBool(UserDefaultsKeys::DetoxSwitch_On, true);
  // Notifications allowed, as a user who sets a reminder has.
  ctx_.settings.setText(QString::fromLatin1(DesktopNotifications::kPermissionKey), QStringLiteral("granted"));
  homeScreen()->Get_Detox_btn_Action();
  auto screen = [this] { return qobject_cast<Detox_ViewController*>(window_.navigator().top()); };
  waitFor(
      QStringLiteral("the detox screen"), [screen] { return screen() && screen()->isVisible(); },
      [this, screen] {
        Detox_ViewController* d = screen();
        d->DayAddList_Action(0);
        d->listSelect()->choose(1);
        d->DayAddList_Action(1);
        d->listSelect()->choose(1);
        d->timePicker()->open();
        d->timePicker()->setTime(QTime(21, 30));
        d->ontimePickerValueChanged();
        after(kSettleSeconds, [this, screen] {
          capture(QStringLiteral("detox"), [this, screen] {
            if (Detox_ViewController* shown = screen()) shown->timePicker()->endEditing();
            window_.navigator().pop(false);
            webPage();
          });
        });
      });
}

void Tour::webPage() {
  homeScreen()->FAQ_Action();
  waitFor(
      QStringLiteral("the FAQ page"),
      [this] {
        auto* web = qobject_cast<Web_ViewController*>(window_.navigator().top());
        return web && web->settled();
      },
      [this] {
        after(kSettleSeconds, [this] {
          capture(QStringLiteral("web page"), [this] {
            window_.navigator().pop(true);
            supportChat();
          });
        });
      });
}

void Tour::supportChat() {
  homeScreen()->Live_Support_Btn_Action();
  auto chat = [this] { return qobject_cast<SupportChat_ViewController*>(window_.navigator().top()); };
  waitFor(
      QStringLiteral("the support chat"), [chat] { return chat() && !chat()->progress().isShown(); },
      [this, chat] {
        // A question, and the team's first answer when it comes.
        const std::size_t before = chat()->messages().size();
        auto* box = chat()->findChild<QPlainTextEdit*>(QStringLiteral("tf_message"));
        if (!box) return fail(QStringLiteral("the chat has no message box"));
        box->setPlainText(Tr::L("Hi! How long does the first report take?"));
        chat()->Send_Btn_Action();
        waitFor(
            QStringLiteral("the message sent"), [chat, before] { return chat() && chat()->messages().size() > before; },
            [this] {
              // The team's first answer comes by push a few seconds later;
              // the picture shows it when it came in time.
              after(kAnswerSeconds, [this] {
                capture(QStringLiteral("support chat"), [this] {
                  window_.navigator().pop(true);
                  detail();
                });
              });
            });
      });
}

void Tour::detail() {
  homeScreen()->detailClicked(0);
  waitFor(
      QStringLiteral("the first contact's report"),
      [this] {
        UserDetail_ViewController* d = detailScreen();
        return d && d->viewModelLog().arrUserLog().has_value() && !d->progress().isShown();
      },
      [this] {
        // The chart's entry animation runs its course first.
        after(BarChartView::kEntryAnimationSeconds + 0.5, [this] {
          capture(QStringLiteral("detail daily"), [this] {
            period(1, QStringLiteral("detail weekly"), [this] {
              period(2, QStringLiteral("detail monthly"),
                     [this] { period(3, QStringLiteral("detail pattern"), [this] { emptyDay(); }); });
            });
          });
        });
      });
}

void Tour::period(int tag, const QString& step, Next then) {
  UserDetail_ViewController* d = detailScreen();
  if (!d) return fail(QStringLiteral("the detail screen closed"));
  d->BarChart_Selection_Action(tag);
  after(kSettleSeconds, [this, step, then] { capture(step, then); });
}

// Tomorrow, a day without sessions: no period button is chosen and the
// table says that there are none.
void Tour::emptyDay() {
  UserDetail_ViewController* d = detailScreen();
  if (!d) return fail(QStringLiteral("the detail screen closed"));
  d->BarChart_Selection_Action(0);
  d->BarChart_Arrow_Selection_Action(1);
  after(kSettleSeconds, [this] {
    capture(QStringLiteral("detail empty day"), [this] {
      if (UserDetail_ViewController* shown = detailScreen()) shown->BarChart_Selection_Action(0);
      exportChoice();
    });
  });
}

// The export's choice of what to save; the walk answers it with Cancel.
void Tour::exportChoice() {
  UserDetail_ViewController* d = detailScreen();
  if (!d) return fail(QStringLiteral("the detail screen closed"));
  d->Export_btn_Action();
  after(kSettleSeconds, [this] { capture(QStringLiteral("detail export"), [this] { editPopup(); }); });
}

void Tour::editPopup() {
  UserDetail_ViewController* d = detailScreen();
  if (!d) return fail(QStringLiteral("the detail screen closed"));
  d->Edit_btn_Action();
  after(kSettleSeconds, [this] {
    capture(QStringLiteral("edit popup"), [this] {
      if (UserDetail_ViewController* shown = detailScreen()) shown->Cancel_btn_Action();
      window_.navigator().pop(false);
      timeline();
    });
  });
}

// The day's timeline of every contact, live: its pushes and the logs it
// fetches come in while it is on show. The picture waits until every
// contact's logs have been answered; on a day on which some contact has no session yet
// (just after midnight) it shows the latest of the last week's days on
// which every contact has one.
void Tour::timeline() {
  homeScreen()->Timeline_Btn_Action();
  auto screen = [this] { return qobject_cast<Timeline_ViewController*>(window_.navigator().top()); };
  waitFor(
      QStringLiteral("every contact's logs on the timeline"),
      [screen] {
        const Timeline_ViewController* t = screen();
        return t && !t->model().rows().empty() && t->refreshesPending() == 0;
      },
      [this, screen] {
        Timeline_ViewController* t = screen();
        if (!t) return fail(QStringLiteral("the timeline closed"));
        auto everyRowHasBars = [t] {
          const auto& rows = t->model().rows();
          return std::all_of(rows.begin(), rows.end(), [](const auto& row) { return !row.day.bars.empty(); });
        };
        int back = 0;
        for (; back < 7 && !everyRowHasBars(); ++back) t->Day_Arrow_Action(0);
        if (!everyRowHasBars())
          for (; back > 0; --back) t->Day_Arrow_Action(1);  // none has: today as it is
        after(kSettleSeconds, [this] {
          capture(QStringLiteral("timeline"), [this] {
            window_.navigator().pop(false);
            addContact();
          });
        });
      });
}

void Tour::addContact() {
  window_.navigator().push(QStringLiteral("UserAdd_ViewController"), true);
  waitFor(
      QStringLiteral("the add-contact screen"), [this] { return addScreen() && addScreen()->isVisible(); },
      [this] {
        after(kSettleSeconds, [this] { capture(QStringLiteral("add contact"), [this] { countryPicker(); }); });
      });
}

void Tour::countryPicker() {
  addScreen()->btn_Choose_Country_Click();
  auto sheet = [this] { return window_.findChild<CountryPicker*>(); };
  waitFor(
      QStringLiteral("the country picker"), [sheet] { return sheet() && sheet()->isVisible(); },
      [this, sheet] {
        auto* search = sheet()->findChild<QLineEdit*>(QStringLiteral("tf_search"));
        if (!search) return fail(QStringLiteral("the country picker has no search field"));
        search->setText(QStringLiteral("u"));
        after(kSettleSeconds, [this, sheet] {
          capture(QStringLiteral("country picker"), [this, sheet] {
            CountryPicker* picker = sheet();
            auto* field = picker ? picker->findChild<QLineEdit*>(QStringLiteral("tf_search")) : nullptr;
            if (!field) return fail(QStringLiteral("the country picker closed early"));
            field->setText(QStringLiteral("united kingdom"));
            pressKey(field, Qt::Key_Down);
            pressKey(field, Qt::Key_Return);
            codePanel();
          });
        });
      });
}

void Tour::codePanel() {
  if (!isLocalService(ctx_.config.serviceBaseAddress)) return lockSettings();
  makeRoomForOneMore([this] {
    UserAdd_ViewController* add = addScreen();
    if (!add) return fail(QStringLiteral("the add-contact screen closed"));
    add->findChild<QLineEdit*>(QStringLiteral("tf_Name"))->setText(QStringLiteral("Dora"));
    add->findChild<QLineEdit*>(QStringLiteral("tf_Number"))->setText(QStringLiteral("7700900123"));
    add->Btn_Save_Action();
    waitFor(
        QStringLiteral("the one-time code panel"), [this] { return addScreen() && addScreen()->isCodePanelShown(); },
        [this] {
          after(kSettleSeconds, [this] {
            capture(QStringLiteral("code panel"), [this] {
              // Giving up deletes the unverified number again.
              if (UserAdd_ViewController* shown = addScreen()) shown->otp_close_Btn_Click11();
              after(kSettleSeconds, [this] {
                window_.navigator().pop(false);
                getStarted();
              });
            });
          });
        });
  });
}

// ---------------------------------------------------------------------------
// Linking. The demo account is linked: on the development service the tour
// unlinks it first, links it by the pairing code, and unlinks it once more
// for the QR code (linked again when the tour ends, by the QR's page).

void Tour::devRequest(const QByteArray& method, const QString& path, Next then) {
  HttpRequest request;
  QString base = ctx_.config.serviceBaseAddress;
  base.chop(4);  // "api/"
  request.url = base + path;
  request.method = method;
  if (method == "POST") request.body = QByteArray();  // sent with its length, 0
  request.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + ctx_.credentials.deviceToken().toUtf8()));
  ctx_.platform.http.send(request, [this, alive = std::weak_ptr<bool>(alive_), path, then](HttpReply reply) {
    if (alive.expired() || done_) return;
    if (!reply.ok || reply.status != 200)
      return fail(QStringLiteral("the development service refused %1 (%2)").arg(path).arg(reply.status));
    then();
  });
}

void Tour::getStarted() {
  devRequest("POST", QStringLiteral("dev/unlink"), [this] {
    window_.navigator().push(QStringLiteral("GetStarted_ViewController"), true);
    waitFor(
        QStringLiteral("the get-started screen"),
        [this] {
          auto* s = qobject_cast<GetStarted_ViewController*>(window_.navigator().top());
          return s && s->isVisible() && !s->progress().isShown();
        },
        [this] {
          after(kSettleSeconds, [this] { capture(QStringLiteral("get started"), [this] { phoneNumber(); }); });
        });
  });
}

void Tour::phoneNumber() {
  auto* start = qobject_cast<GetStarted_ViewController*>(window_.navigator().top());
  if (!start) return fail(QStringLiteral("the get-started screen closed"));
  start->Btn_Number_Page_Action();
  auto number = [this] { return qobject_cast<Number_ViewController*>(window_.navigator().top()); };
  waitFor(
      QStringLiteral("the phone-number screen"), [number] { return number() && number()->isVisible(); },
      [this, number] {
        number()->findChild<QLineEdit*>(QStringLiteral("tf_Number"))->setText(QStringLiteral("4477009001"));
        after(kSettleSeconds, [this, number] {
          capture(QStringLiteral("phone number"), [this, number] {
            if (!number()) return fail(QStringLiteral("the phone-number screen closed"));
            number()->Btn_Next_Action();
            pairingCode();
          });
        });
      });
}

void Tour::pairingCode() {
  auto code = [this] { return qobject_cast<NumberCode_ViewController*>(window_.navigator().top()); };
  waitFor(
      QStringLiteral("the pairing code"), [code] { return code() && code()->isVisible(); },
      [this] {
        after(kSettleSeconds, [this] {
          capture(QStringLiteral("pairing code"), [this] {
            // The user types the code into WhatsApp: the account is linked,
            // the screen sees it and goes home with the good news.
            devRequest("GET", QStringLiteral("dev/pair/") + ctx_.globals.pairingCode, [this] {
              waitFor(
                  QStringLiteral("the contact list after linking"),
                  [this] { return window_.navigator().screens().size() == 1 && AlertCenter::of(&window_)->current(); },
                  [this] { capture(QStringLiteral("linked"), [this] { qrCode(); }); });
            });
          });
        });
      });
}

void Tour::qrCode() {
  devRequest("POST", QStringLiteral("dev/unlink"), [this] {
    window_.navigator().push(QStringLiteral("QR_ViewController"), true);
    auto qr = [this] { return qobject_cast<QR_ViewController*>(window_.navigator().top()); };
    waitFor(
        QStringLiteral("the QR code"), [qr] { return qr() && !qr()->shownQrImage().isNull(); },
        [this, qr] {
          after(kSettleSeconds, [this, qr] {
            capture(QStringLiteral("qr code"), [this, qr] {
              if (qr()) qr()->Back_Action();
              // Linked again, as the demo user was.
              ctx_.client.sendServiceRequest(
                  Endpoints::userInit(), [this, alive = std::weak_ptr<bool>(alive_)](HttpReply reply) {
                    if (alive.expired() || done_) return;
                    const QString address = QJsonDocument::fromJson(reply.body)
                                                .object()
                                                .value(QLatin1String("qrcode"))
                                                .toObject()
                                                .value(QLatin1String("url"))
                                                .toString();
                    const QString token = address.section(u'/', -1).section(u'.', 0, 0);
                    devRequest("GET", QStringLiteral("dev/link/") + token, [this] { lockSettings(); });
                  });
            });
          });
        });
  });
}

// ---------------------------------------------------------------------------
// The lock: its settings (with the Notifications switch), the set-passcode
// screen with the question list open, and the lock screen, also as it is
// while the keyring is locked.

void Tour::lockSettings() {
  auto* container = qobject_cast<Main_ViewController*>(window_.navigator().screens().value(0));
  if (!container) return fail(QStringLiteral("no side-menu container"));
  // As a user finds it after "Don't Allow": the Notifications switch off.
  ctx_.platform.userNotifications.setAuthorization(false);
  container->showContent(QStringLiteral("Setting_ViewController"));
  after(kSettleSeconds, [this, container] {
    capture(QStringLiteral("lock settings"), [this, container] {
      ctx_.platform.userNotifications.setAuthorization(true);
      QPointer<Set_Passcode_ViewController> set =
          qobject_cast<Set_Passcode_ViewController*>(window_.navigator().push(QStringLiteral("Set_Passcode"), true));
      if (!set) return fail(QStringLiteral("no set-passcode screen"));
      after(kSettleSeconds, [this, container, set] {
        if (!set) return fail(QStringLiteral("the set-passcode screen closed"));
        set->btn_Choose_Question_Click();
        after(kSettleSeconds, [this, container] {
          capture(QStringLiteral("set passcode questions"), [this, container] {
            window_.navigator().pop(true);
            window_.navigator().push(QStringLiteral("Login_ViewController"), true);
            after(kSettleSeconds, [this, container] {
              capture(QStringLiteral("lock screen"), [this, container] {
                QPointer<Login_ViewController> lock = qobject_cast<Login_ViewController*>(window_.navigator().top());
                if (!lock) return fail(QStringLiteral("no lock screen"));
                // As it shows when the desktop's keyring is still locked.
                lock->showPasscodeState(passcode::StoredPasscode::unreadable);
                after(kSettleSeconds, [this, container, lock] {
                  capture(QStringLiteral("lock screen keyring locked"), [this, container, lock] {
                    if (lock) window_.navigator().pop(lock, true);
                    container->showContent(QStringLiteral("HomeViewController"));
                    finish();
                  });
                });
              });
            });
          });
        });
      });
    });
  });
}

// The demo user watches three numbers, the most there may be: the last
// one goes, so that the tour can add one.
void Tour::makeRoomForOneMore(Next then) {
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

}  // namespace qm
