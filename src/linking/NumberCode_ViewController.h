#pragma once
// The pairing-code screen: shows the code the service produced for the
// user's number (`pairingCode`), explains how to enter it in WhatsApp,
// copies it, shows a five-picture guide, and asks the service every 5 s
// whether the account is linked; once it is, the screen returns to the
// contact list with a success message.
//
// The poll is a chain of one-shot timers, each armed by the previous reply;
// at most one is ever pending (`timer_qr`, a fixed name). Leaving stops it.
#include <QStringList>
#include <memory>

#include "platform/Scheduler.h"
#include "ui/Screen.h"

namespace Ui {
class NumberCode_ViewController;
}

class QScrollArea;

namespace qm {

class PageIndicator;

class NumberCode_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit NumberCode_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~NumberCode_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;

  // The pictures of the guide, in order.
  static const QStringList& imageArray();
  // Whether the next poll is waiting on its timer.
  bool isPollPending() const { return timer_qr.isActive(); }

 public slots:
  void copy_btn_Action();
  void Back_Action();
  // The guide moved: the page indicator follows its offset.
  void scrollViewDidEndDecelerating();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildGuide();
  void showGuidePage(int page);
  void pollLinkStatus();
  void linked();
  void showLinkError();
  void willEnterBackground1();

  std::unique_ptr<Ui::NumberCode_ViewController> ui_;
  QScrollArea* imageslidercollectionview = nullptr;  // fixed name
  PageIndicator* sliderPage = nullptr;               // fixed name
  ScopedTimer timer_qr;                              // fixed name: the pending poll
  ScopedTimer copiedTimer_;                          // the copy confirmation
  int dragFromX_ = -1;                               // where a drag of the guide began, or -1
  int dragFromValue_ = 0;
  bool pollInFlight_ = false;
  // Set once the user left or the account is linked: replies that come
  // later touch nothing here.
  bool left_ = false;
};

}  // namespace qm
