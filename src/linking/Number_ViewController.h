#pragma once
// The phone-number screen: the first half of linking by pairing code. The
// user picks a country (for its dial code) and types the number that
// carries their WhatsApp account; the screen checks it, asks the service to
// validate it, asks whether the account is linked already, and otherwise
// asks for a pairing code, which the pairing-code screen then shows. While
// the service has no code yet it asks again, 5 s apart, up to three times.
//
// "onlyCounryCode" is a fixed name and keeps its spelling on purpose.
#include <QString>
#include <memory>

#include "platform/Scheduler.h"
#include "ui/Screen.h"

namespace Ui {
class Number_ViewController;
}

namespace qm {

class CountryPickerPresenter;
class HoldingPresenter;
class JsonReply;
class PhoneNumberEntry;

class Number_ViewController : public Screen {
  Q_OBJECT
 public:
  // Seconds from a valid number to the link check, and between two rounds
  // of link check and pairing-code request while there is no code.
  static constexpr double kCheckDelaySeconds = 3.0;
  static constexpr double kRetrySeconds = 5.0;
  // Rounds of link check and pairing-code request after the first.
  static constexpr int kMaxRetries = 3;

  Number_ViewController(AppContext& ctx, CountryPickerPresenter& picker, QWidget* parent = nullptr);
  ~Number_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;

  // The dial code of the chosen country as the picker gives it, or empty.
  const QString& onlyCountryCode() const { return onlyCounryCode; }
  // The number the service is asked about: the dial code without its "+",
  // then the typed number without white space.
  QString composedPhone() const;
  // Retries of the pairing-code request made so far (never reset).
  int apiCallCount() const { return ApicallCount; }

 public slots:
  void Back_Action();
  void btn_Choose_Country_Click();
  void Btn_Next_Action();

 private:
  void verifyNumber();
  void checkLinkStatus();
  void requestPairingCode();
  void pairingCodeReply(const QByteArray& body);
  void showLinkError();
  // Keeps the overlay up past the reply being handled (the flow goes on).
  void holdProgress();

  std::unique_ptr<Ui::Number_ViewController> ui_;
  CountryPickerPresenter& cv;
  std::unique_ptr<HoldingPresenter> presenter_;
  std::unique_ptr<PhoneNumberEntry> phoneEntry_;

  QString onlyCounryCode;  // sic: fixed name
  int ApicallCount = 0;    // fixed name
  ScopedTimer stepTimer_;  // the pending 3 s or 5 s step
  // Set once the user left: replies and timers that come later touch
  // nothing here.
  bool left_ = false;
};

}  // namespace qm
