#pragma once
// The QR screen: the second way of linking the user's WhatsApp account. It
// asks the service every 5 s whether the account is linked; while it is not,
// it downloads and shows the QR code image whose address the service gives,
// and can share a link to it (to open on a second device). Once linked it
// returns to the contact list with a success message. It also offers the
// FAQ and help pages and the support chat.
//
// The image is fetched without trusting the reply: only https (or http on
// this machine), at most 4 MiB, a bounded picture size, a deadline, and one
// download at a time; anything else shows "linkNotConnectedIcon" and asks
// the service for a fresh link. The poll is a chain of one-shot timers with
// at most one pending (`timer_qr`, a fixed name); leaving stops it.
#include <QImage>
#include <QString>
#include <memory>

#include "platform/Scheduler.h"
#include "service/Replies.h"
#include "ui/Screen.h"

namespace Ui {
class QR_ViewController;
}

namespace qm {

class HoldingPresenter;

class QR_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit QR_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~QR_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;

  // Whether the next poll is waiting on its timer.
  bool isPollPending() const { return timer_qr.isActive(); }
  // The name of the status picture on show ("unlink",
  // "linkNotConnectedIcon"), or empty while a downloaded code shows.
  QString shownImageName() const;
  // The downloaded code on show (null while a status picture shows).
  const QImage& shownQrImage() const { return shownQr_; }
  // How long one download may take in all (seconds).
  void setImageDeadline(double seconds) { imageDeadline_ = seconds; }

 public slots:
  void ShareQrBtn_Action();
  void FAQ_Action();
  void Step_Action();
  void Live_Support_Btn_Action();
  void Back_Action();

 private:
  void pollLinkStatus();
  void linked();
  void notLinked(const LinkState& state);
  void loadQrImage(const QString& addressText);
  void imageArrived(const QImage& image);
  void imageFailed();
  void armNextPoll();
  void fetchQrLink();
  void showLinkError();
  void showStatusImage(const QString& name);
  void openWebPage(const char* title);
  void willEnterBackground();

  std::unique_ptr<Ui::QR_ViewController> ui_;
  std::unique_ptr<HoldingPresenter> presenter_;
  ScopedTimer timer_qr;     // fixed name: the pending poll
  ScopedTimer imageTimer_;  // the deadline of the download under way
  double imageDeadline_;
  QImage shownQr_;
  quint64 downloadAttempt_ = 0;    // the download whose answer is awaited
  bool downloadInFlight_ = false;  // the transport still owes an answer
  bool pollInFlight_ = false;
  // Set once the user left or the account is linked: replies that come
  // later touch nothing here.
  bool left_ = false;
};

}  // namespace qm
