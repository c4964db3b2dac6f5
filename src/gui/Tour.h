#pragma once
// A walk through the application as a user would take it, with one picture
// of the window per step: the onboarding pages (on a fresh install), the
// home screen, the first contact's detail screen in its daily, weekly and
// monthly reports, and its edit popup. It drives the running application
// (real service, real timers) through its screens' own actions, and ends
// the application with 0 when every picture was saved.
//
//   quillmark --tour DIR
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/AppContext.h"

namespace qm {

class MainWindow;
class HomeViewController;
class UserAdd_ViewController;
class UserDetail_ViewController;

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
  using Next = std::function<void()>;
  void waitFor(const QString& what, std::function<bool()> ready, Next then);
  void after(double seconds, Next then);
  // Saves the window; an alert on show is saved with it, then closed.
  void capture(const QString& step, Next then);
  void fail(const QString& why);
  void finish();

  void onboarding(int page);
  void home();
  void ratingPrompt();
  void sideMenu();
  void detox();
  void webPage();
  void supportChat();
  void detail();
  void period(int tag, const QString& step, Next then);
  void emptyDay();
  void exportChoice();
  void editPopup();
  void timeline();
  void addContact();
  void countryPicker();
  void codePanel();
  void makeRoomForOneMore(Next then);
  void getStarted();
  void phoneNumber();
  void pairingCode();
  void qrCode();
  void lockSettings();
  // Asks the development service to forget that the account is linked, or
  // opens its pairing page: what a user does on the phone.
  void devRequest(const QByteArray& method, const QString& path, Next then);

  HomeViewController* homeScreen() const;
  UserDetail_ViewController* detailScreen() const;
  UserAdd_ViewController* addScreen() const;

  AppContext& ctx_;
  MainWindow& window_;
  QString directory_;
  QStringList pictures_;
  std::function<void(int, const QString&)> finished_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool done_ = false;
};

}  // namespace qm
