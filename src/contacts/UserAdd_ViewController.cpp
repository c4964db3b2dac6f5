#include "contacts/UserAdd_ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QResizeEvent>

#include "base/Localization.h"
#include "contacts/DeletionBookkeeping.h"
#include "service/Endpoints.h"
#include "service/Replies.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/CountryPicker.h"
#include "ui/PhoneNumberEntry.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_UserAdd_ViewController.h"

namespace qm {

using K = UserDefaultsKeys;

namespace {

QString serverTroubleText() { return Tr::L("something went wrong from server please try after sometime!"); }

// The dial code as the service takes it: without its first "+".
QString dialCodeDigits(QString dialCode) {
  const qsizetype plus = dialCode.indexOf(u'+');
  if (plus >= 0) dialCode.remove(plus, 1);
  return dialCode;
}

}  // namespace

// The presenter of the code request: it shows no overlay (the code panel
// stays usable while the request runs) and otherwise speaks as the screen.
// It knows whether its request is on its way, so that a second Verify
// waits for the first.
class UserAdd_ViewController::QuietPresenter final : public CallPresenter {
 public:
  explicit QuietPresenter(Screen& screen) : screen_(screen) {}
  void showProgress() override { running_ = true; }
  void dismissProgress(double afterSeconds) override {
    running_ = false;
    screen_.dismissProgress(afterSeconds);
  }
  void showAlert(const QString& title, const QString& message) override { screen_.showAlert(title, message); }
  bool isRunning() const { return running_; }

 private:
  Screen& screen_;
  bool running_ = false;
};

const std::vector<UserAdd_ViewController::Testimonial>& UserAdd_ViewController::testimonials() {
  static const std::vector<Testimonial> entries = {
      {QT_TRANSLATE_NOOP("Tr", "Effortless Security"),
       QT_TRANSLATE_NOOP(
           "Tr", "Connect seamlessly from the Home Screen for worry-free digital parenting. Highly recommended!"),
       "-  Olivia"},
      {QT_TRANSLATE_NOOP("Tr", "Family Guardian"),
       QT_TRANSLATE_NOOP("Tr", "Ensure digital safety effortlessly. Download now for essential family protection."),
       "-  Liam"},
      {QT_TRANSLATE_NOOP("Tr", "Peaceful Parenting"),
       QT_TRANSLATE_NOOP("Tr",
                         "Achieve parental peace of mind with efficient digital safety. Download now for a secure "
                         "online experience."),
       "-  Sofia"},
      {QT_TRANSLATE_NOOP("Tr", "Intuitive Control"),
       QT_TRANSLATE_NOOP("Tr", "Magic made user-friendly! Easily connect and take control. Highly recommended."),
       "-  Noah"},
      {QT_TRANSLATE_NOOP("Tr", "Smart Parenting Ally"),
       QT_TRANSLATE_NOOP("Tr", "Tech-savvy parenting simplified. Game-changing app for easy, smart parenting."),
       "-  Amara"},
      {QT_TRANSLATE_NOOP("Tr", "Efficient Security"),
       QT_TRANSLATE_NOOP("Tr", "Efficiency redefined! Connect effortlessly and secure your digital world."),
       "-  Mateo"},
      {QT_TRANSLATE_NOOP("Tr", "Top-Notch Protection"),
       QT_TRANSLATE_NOOP("Tr", "Top-notch parental control. Download for efficient protection and peace of mind."),
       "-  Hannah"},
      {QT_TRANSLATE_NOOP("Tr", "Digital Harmony"),
       QT_TRANSLATE_NOOP("Tr", "Harmony in a digital world. Connect effortlessly for a streamlined experience."),
       "-  Ravi"},
      {QT_TRANSLATE_NOOP("Tr", "Asian Safety Choice"),
       QT_TRANSLATE_NOOP("Tr", "Our go-to app for family safety. Download for a secure digital experience."), "-  Mei"},
      {QT_TRANSLATE_NOOP("Tr", "Simple & Secure"),
       QT_TRANSLATE_NOOP("Tr", "Impressively simple. Download for effective and easy monitoring."), "-  Lucas"},
      {QT_TRANSLATE_NOOP("Tr", "Guardian's Choice"),
       QT_TRANSLATE_NOOP("Tr", "Be the guardian your loved ones deserve. Download for ultimate protection."),
       "-  Fatima"},
      {QT_TRANSLATE_NOOP("Tr", "Security Redefined"),
       QT_TRANSLATE_NOOP("Tr",
                         "Connect effortlessly for redefined digital security. Download now for ultimate protection."),
       "-  Jonas"},
      {QT_TRANSLATE_NOOP("Tr", "Digital Assurance"),
       QT_TRANSLATE_NOOP("Tr", "Assure digital freedom for your family. Download for a secure online journey."),
       "-  Chloe"},
      {QT_TRANSLATE_NOOP("Tr", "Parental Ease"),
       QT_TRANSLATE_NOOP("Tr",
                         "Effortless digital parenting. Connect seamlessly for parental ease. Highly recommended."),
       "-  Diego"},
  };
  return entries;
}

UserAdd_ViewController::UserAdd_ViewController(AppContext& ctx, CountryPickerPresenter& picker, QWidget* parent)
    : Screen(ctx, parent),
      ui_(std::make_unique<Ui::UserAdd_ViewController>()),
      cv(picker),
      quietPresenter_(std::make_unique<QuietPresenter>(*this)),
      animator_(ctx.scheduler),
      randomIndex_([](int count) { return static_cast<int>(QRandomGenerator::global()->bounded(count)); }) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("useradd")));
  applyLayoutAttributes(this);
  ui_->OTP_View11->setAttribute(Qt::WA_StyledBackground, true);
  ui_->OTP_View11->hide();
  // What the user types and what the service says are shown as they are.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  phoneEntry_ = std::make_unique<PhoneNumberEntry>(ui_->btn_chooseCountry, ui_->tf_Number, cv);
  ui_->tf_Name->setValidator(new LengthValidator(kMaxNameLength, ui_->tf_Name));
  setAccessibleNames();
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);

  connect(ui_->btn_Save, &QPushButton::clicked, this, &UserAdd_ViewController::Btn_Save_Action);
  connect(ui_->btn_chooseCountry, &QPushButton::clicked, this, &UserAdd_ViewController::btn_Choose_Country_Click);
  connect(ui_->Verify_otp_Btn11, &QPushButton::clicked, this, &UserAdd_ViewController::otp_verify_Btn_Click11);
  connect(ui_->Resend_otp_Btn11, &QPushButton::clicked, this, &UserAdd_ViewController::resend_otp_Btn_Click11);
  connect(ui_->Close_otp_Btn11, &QPushButton::clicked, this, &UserAdd_ViewController::otp_close_Btn_Click11);
  connect(ui_->btn_Cancel, &QPushButton::clicked, this, &UserAdd_ViewController::Back_Action);
}

// The testimonial timer stops with the screen (ScopedTimer); a picker sheet
// on show over the screen is its child and goes with it.
UserAdd_ViewController::~UserAdd_ViewController() = default;

void UserAdd_ViewController::resizeEvent(QResizeEvent* event) {
  Screen::resizeEvent(event);
  ui_->OTP_View11->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// Load and appear

void UserAdd_ViewController::viewDidLoad() {
  setTexts();
  showTestimonial(0);
  testimonialTimer_.start(ctx_.scheduler, kTestimonialSeconds, true, [this] { rotateTestimonial(); });
  if (const std::optional<Country> current = phoneEntry_->showCurrentCountry()) onlyCounryCode = current->dialCode;
}

void UserAdd_ViewController::viewDidAppear() { focusFirstField(ui_->tf_Name); }

void UserAdd_ViewController::viewWillAppear() {
  hideKeyboardWhenTappedAround(this);
  ui_->OTP_View11->hide();
}

void UserAdd_ViewController::setTexts() {
  progress().setText(Tr::L("Loading"));
  ui_->btn_chooseCountry->setText(Tr::L("Country Code"));
  ui_->btn_Save->setText(Tr::L("Save"));
  ui_->btn_Cancel->setText(Tr::L("Cancel"));
  ui_->Close_otp_Btn11->setText(Tr::L("Close"));
  ui_->Verify_otp_Btn11->setText(Tr::L("Verify"));
  ui_->Resend_otp_Btn11->setText(Tr::L("Resend OTP"));
  ui_->lbl_add->setText(Tr::L("Add"));
  ui_->lbl_name->setText(Tr::L("Name"));
  ui_->lbl_number->setText(Tr::L("Number"));
  ui_->lbl_country->setText(Tr::L("Country"));
  ui_->lbl_info->setText(Tr::L("i.e. write only mobile number without country code 'XXXXXXX789'"));
  ui_->lbl_otp->setText(Tr::L("Enter OTP"));
  ui_->lbl_verification_otp->setText(
      Tr::L("The OTP code has been sent, a number will be added and Tracking will start If the user agree and "
            "share the code with you."));
  ui_->lbl_note->setText(Tr::L("Note : Wait for up to 5 minutes for OTP, if not received thne tap on 'Resend OTP'."));
  ui_->lbl_incorrect_otp11->setText(Tr::L("Incorrect OTP!"));
}

void UserAdd_ViewController::setAccessibleNames() {
  const std::pair<QWidget*, QString> names[] = {
      {ui_->tf_Name, Tr::L("Name")},
      {ui_->tf_Number, Tr::L("Number")},
      {ui_->btn_chooseCountry, Tr::L("Country Code")},
      {ui_->btn_Save, Tr::L("Save")},
      {ui_->btn_Cancel, Tr::L("Cancel")},
      {ui_->tf_Number_otp11, Tr::L("Enter OTP")},
      {ui_->Verify_otp_Btn11, Tr::L("Verify")},
      {ui_->Resend_otp_Btn11, Tr::L("Resend OTP")},
      {ui_->Close_otp_Btn11, Tr::L("Close")},
  };
  for (const auto& [control, name] : names) control->setAccessibleName(name);
}

// ---------------------------------------------------------------------------
// Testimonials

void UserAdd_ViewController::showTestimonial(int index) {
  const Testimonial& entry = testimonials()[static_cast<std::size_t>(index)];
  testimonialIndex_ = index;
  ui_->lbl_testimonial_title->setText(Tr::L(entry.title));
  ui_->lbl_testimonial_text->setText(Tr::L(entry.text));
  ui_->lbl_testimonial_name->setText(Tr::L(entry.signature));
}

// The panel turns over bottom first and shows the next entry on its back.
void UserAdd_ViewController::rotateTestimonial() {
  const int count = static_cast<int>(testimonials().size());
  int drawn = randomIndex_(count);
  if (drawn < 0 || drawn >= count) drawn = 0;
  animator_.flipFromBottom(ui_->view_testimonial, kFlipSeconds, AnimationCurve::easeOut,
                           [this, drawn] { showTestimonial(drawn); });
}

// ---------------------------------------------------------------------------
// Country

void UserAdd_ViewController::btn_Choose_Country_Click() {
  ui_->tf_Name->clearFocus();
  phoneEntry_->choose(this, [this](const Country& country) { onlyCounryCode = country.dialCode; });
}

// ---------------------------------------------------------------------------
// Save and the add request

void UserAdd_ViewController::Btn_Save_Action() {
  if (isCallRunning()) return;
  const QString name = Endpoints::trimSpacesAndTabs(ui_->tf_Name->text());
  const QString number = Endpoints::removeWhiteSpace(ui_->tf_Number->text());
  if (name.size() < 2) {
    showAlert(Tr::L("Enter Name"), Tr::L("name should be more than 1 character"));
    return;
  }
  if (!isValidLocalNumber(number)) {
    showAlert(Tr::L("Alert!"), Tr::L("Enter Valid Number"));
    return;
  }
  if (ctx_.globals.ownAccountId.contains(number)) {
    showAlert(Tr::L("Can't use your own number!"), Tr::L("Because This number is used for Scan QR"));
    return;
  }
  sendAddRequest(name, number);
}

void UserAdd_ViewController::sendAddRequest(const QString& name, const QString& number) {
  const QString code = dialCodeDigits(onlyCounryCode);
  callService(Endpoints::addContact(name, code + number, code),
              {[this](const JsonReply& reply, const QByteArray&) { addAccepted(reply); },
               [this](const JsonReply& reply) { showAlert(Tr::L(reply.message()), QString()); },
               [this] { showAlert(serverTroubleText(), QString()); }});
}

void UserAdd_ViewController::addAccepted(const JsonReply& reply) {
  ui_->tf_Name->clear();
  ui_->tf_Number->clear();
  if (reply.message().isEmpty()) return;
  // A reply that does not decode reads as one without these members: not
  // verified yet, with no contact id.
  const AddedContact added = decodeAddedContact(reply.body()).value_or(AddedContact{});
  if (added.verifiedAtOnce()) {
    contactAdded(Tr::L("After adding New Number Please chat with it in whatsapp."), false);
    return;
  }
  otp_contact_id11 = added.contactId();
  showCodePanel();
}

void UserAdd_ViewController::showCodePanel() {
  ui_->tf_Number_otp11->clear();
  ui_->lbl_incorrect_otp11->hide();
  ui_->OTP_View11->setGeometry(rect());
  ui_->OTP_View11->show();
  ui_->OTP_View11->raise();
}

bool UserAdd_ViewController::isCodePanelShown() const { return !ui_->OTP_View11->isHidden(); }

// ---------------------------------------------------------------------------
// The code panel

void UserAdd_ViewController::otp_verify_Btn_Click11() {
  if (quietPresenter_->isRunning() || isCallRunning()) return;
  const QString code = Endpoints::removeWhiteSpace(ui_->tf_Number_otp11->text());
  if (code.isEmpty()) {
    showAlert(Tr::L("Alert!"), Tr::L("Enter verification code"));
    return;
  }
  runServiceCall(ctx_.client, *quietPresenter_, this, Endpoints::verifyContact(otp_contact_id11, code),
                 {[this](const JsonReply&, const QByteArray&) {
                    contactAdded(Tr::L("After adding New Number kindly wait for a few hours to start tracking!"), true);
                  },
                  [this](const JsonReply& reply) {
                    ui_->lbl_incorrect_otp11->show();
                    showAlert(Tr::L(reply.message()), QString());
                  },
                  [] {}});
}

void UserAdd_ViewController::resend_otp_Btn_Click11() {
  if (quietPresenter_->isRunning() || isCallRunning()) return;
  ui_->tf_Number_otp11->clear();
  ui_->lbl_incorrect_otp11->hide();
  auto tell = [this](const JsonReply& reply) { showAlert(Tr::L(reply.message()), QString()); };
  callService(Endpoints::resendOtp(otp_contact_id11),
              {[tell](const JsonReply& reply, const QByteArray&) { tell(reply); }, tell, [] {}});
}

void UserAdd_ViewController::otp_close_Btn_Click11() {
  ui_->OTP_View11->hide();
  ui_->tf_Number_otp11->clear();
  callService(Endpoints::deleteContact(otp_contact_id11), {[this](const JsonReply& reply, const QByteArray&) {
                                                             if (!reply.message().isEmpty()) viewWillAppear();
                                                           },
                                                           [](const JsonReply&) {}, [] {}});
}

// ---------------------------------------------------------------------------
// Contact added

void UserAdd_ViewController::contactAdded(const QString& message, bool verificationPath) {
  DeletionBookkeeping(ctx_.settings).recordAddition(AddDeletedContactTime, ctx_.scheduler.now());
  if (verificationPath) {
    dismissProgress(0.1);
    ui_->lbl_incorrect_otp11->hide();
    ui_->OTP_View11->hide();
  }
  QPointer<UserAdd_ViewController> self(this);
  AlertCenter::of(this)->present({Tr::L("Contact Added"), message, {{Tr::L("Ok"), AlertActionStyle::Default, [self] {
                                                                       if (self) self->Back_Action();
                                                                     }}}});
}

void UserAdd_ViewController::Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
