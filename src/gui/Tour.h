#pragma once
// A walk through the application as a user would take it, with one picture
// of the window per step: the onboarding pages (on a fresh install), the
// home screen, the first contact's detail screen in its daily, weekly and
// monthly reports, and its edit popup. It drives the running application
// (real service, real timers) through its screens' own actions, and ends
// the application with 0 when every picture was saved.
//
// The walk is a table of steps (`tourSteps`) run one after the other: wait
// for something to show, pause on the application's clock, take a picture,
// act as the user, ask a service and wait for its answer, or make the next
// steps from what the application shows.
//
//   quillmark --tour DIR
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "platform/linux/DevServiceClient.h"

namespace qm {

class MainWindow;
class HomeViewController;
class Login_ViewController;
class Main_ViewController;
class Set_Passcode_ViewController;
class Timeline_ViewController;
class UserAdd_ViewController;
class UserDetail_ViewController;

struct TourStep {
  enum class Kind {
    waitFor,  // until `ready` holds (checked every 0.1 s, up to the step timeout)
    pause,    // `seconds` on the application's clock
    capture,  // a picture named after `what`
    act,      // `action`, at once
    ask,      // `ask`, which calls its argument when its answer came
    expand,   // the steps `expand` makes, run next
  };
  Kind kind = Kind::act;
  QString what{};
  std::function<bool()> ready{};
  double seconds = 0;
  std::function<void()> action{};
  std::function<void(std::function<void()> answered)> ask{};
  std::function<std::vector<TourStep>()> expand{};
};
using TourSteps = std::vector<TourStep>;

namespace step {
TourStep waitFor(QString what, std::function<bool()> ready);
TourStep pause(double seconds);
TourStep capture(QString what);
TourStep act(std::function<void()> action);
TourStep ask(std::function<void(std::function<void()> answered)> request);
TourStep expand(std::function<TourSteps()> make);
}  // namespace step

class Tour final : public QObject {
  Q_OBJECT
 public:
  // Pictures go to `directory` (made when missing) as NN-step.png.
  Tour(AppContext& ctx, MainWindow& window, QString directory, QObject* parent = nullptr);
  ~Tour() override;

  // Starts the walk; `finished` is called once with the exit status
  // (0: every step done; 1: a step did not come about in time or a picture
  // could not be saved) and a line saying why.
  void start(std::function<void(int status, const QString& why)> finished);

  // Pictures saved so far.
  const QStringList& pictures() const { return pictures_; }

  // Seconds a step may wait for the application (a reply, a screen).
  double stepTimeout = 45.0;

 private:
  // The runner: the steps still to run, the first next.
  void run(TourSteps steps);
  void runNext();
  void waitFor(const QString& what, const std::function<bool()>& ready);
  // Saves the window; an alert on show is saved with it, then closed.
  void capture(const QString& what);
  void fail(const QString& why);
  void finish();

  // The table.
  TourSteps tourSteps();
  TourSteps onboardingPage(int page);
  TourSteps afterOnboarding();
  TourSteps onLocalService();
  TourSteps lockSteps();
  TourSteps period(int tag, const QString& what);
  // Asks the development service for one of its pages (unlinking the
  // account, entering a pairing code, scanning a QR code): what a user
  // does on the phone. A refusal stops the tour.
  TourStep devPage(const QByteArray& method, std::function<QString()> path);
  // The demo user watches three numbers, the most there may be: the last
  // one goes, so that the tour can add one.
  void makeRoomForOneMore(std::function<void()> then);

  HomeViewController* homeScreen() const;
  Main_ViewController* container() const;
  UserDetail_ViewController* detailScreen() const;
  UserAdd_ViewController* addScreen() const;
  Timeline_ViewController* timelineScreen() const;
  // An action on the detail screen, or the end of the tour when it closed.
  std::function<void()> onDetail(std::function<void(UserDetail_ViewController&)> action);

  AppContext& ctx_;
  MainWindow& window_;
  QString directory_;
  DevServiceClient dev_;
  QStringList pictures_;
  std::deque<TourStep> steps_;
  std::function<void(int, const QString&)> finished_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool done_ = false;
  // What steps hand on to later ones.
  std::size_t messagesBefore_ = 0;
  QPointer<Set_Passcode_ViewController> setScreen_;
  QPointer<Login_ViewController> lockScreen_;
};

}  // namespace qm
