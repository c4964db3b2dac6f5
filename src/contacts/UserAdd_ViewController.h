#pragma once
// The add-contact screen: a name, a country dial code and a mobile number,
// checked and sent to the service ("/contact"). The service accepts the
// number at once or sends the contact a one-time code; then the code panel
// (OTP_View11) asks for the code the contact shares, sends it again on
// request, or gives up, which deletes the unverified contact. An added
// contact counts towards the cooling rule of the contact list
// (`AddDeleteTime`, `3ContactAdded`); the screen tells the user and closes.
// Testimonials rotate in a panel at the bottom every 5 s while the screen
// lives.
//
// The outlets stay inside the screen (its form, ui_); tests find them by
// object name ("tf_Name", "btn_Save", ...). Some fixed names carry typos
// ("onlyCounryCode", "...Btn11"); they are kept on purpose.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "base/Timestamp.h"
#include "platform/Scheduler.h"
#include "ui/Animations.h"
#include "ui/Screen.h"

namespace Ui {
class UserAdd_ViewController;
}

namespace qm {

class CountryPickerPresenter;
class JsonReply;
class PhoneNumberEntry;

class UserAdd_ViewController : public Screen {
  Q_OBJECT
 public:
  // The longest name the name field takes, in characters (the service
  // keeps names of up to 100 bytes and says so for longer ones).
  static constexpr int kMaxNameLength = 100;
  // Seconds between two testimonials, and of the flip between them.
  static constexpr double kTestimonialSeconds = 5.0;
  static constexpr double kFlipSeconds = 1.0;

  UserAdd_ViewController(AppContext& ctx, CountryPickerPresenter& picker, QWidget* parent = nullptr);
  ~UserAdd_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidAppear() override;

  // The chosen dial code as the picker gives it (with its "+"), or empty.
  const QString& onlyCountryCode() const { return onlyCounryCode; }
  // The contact waiting for its code (text id of the last add reply).
  const QString& otpContactId() const { return otp_contact_id11; }
  bool isCodePanelShown() const;
  // The testimonial on show (index into the 14 entries); it changes
  // halfway through the flip.
  int testimonialIndex() const { return testimonialIndex_; }
  // How the next testimonial is drawn: gives an index in [0, count).
  void setRandomIndex(std::function<int(int count)> draw) { randomIndex_ = std::move(draw); }

  // The testimonials: title, text and signature of each entry, English; the
  // title and the text are marked for the translation tables.
  struct Testimonial {
    const char* title;
    const char* text;
    const char* signature;
  };
  static const std::vector<Testimonial>& testimonials();

 public slots:
  void Btn_Save_Action();
  void btn_Choose_Country_Click();
  void otp_verify_Btn_Click11();
  void resend_otp_Btn_Click11();
  void otp_close_Btn_Click11();
  void Back_Action();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class QuietPresenter;

  void setTexts();
  void setAccessibleNames();
  void showTestimonial(int index);
  void rotateTestimonial();
  void sendAddRequest(const QString& name, const QString& number);
  void addAccepted(const JsonReply& reply);
  void showCodePanel();
  // Records the addition for the cooling rule, then tells the user.
  void contactAdded(const QString& message, bool verificationPath);

  std::unique_ptr<Ui::UserAdd_ViewController> ui_;
  CountryPickerPresenter& cv;
  std::unique_ptr<QuietPresenter> quietPresenter_;
  std::unique_ptr<PhoneNumberEntry> phoneEntry_;

  QString onlyCounryCode;    // sic: fixed name
  QString otp_contact_id11;  // fixed name
  std::vector<Date> AddDeletedContactTime;

  Animator animator_;
  ScopedTimer testimonialTimer_;
  int testimonialIndex_ = 0;
  std::function<int(int)> randomIndex_;
};

}  // namespace qm
