#include "linking/Number_ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/ScreenIds.h"
#include "base/Localization.h"
#include "linking/HoldingPresenter.h"
#include "linking/LinkFlow.h"
#include "service/Endpoints.h"
#include "service/Replies.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/CountryPicker.h"
#include "ui/Images.h"
#include "ui/PhoneNumberEntry.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_Number_ViewController.h"

namespace qm {

Number_ViewController::Number_ViewController(AppContext& ctx, CountryPickerPresenter& picker, QWidget* parent)
    : Screen(ctx, parent),
      ui_(std::make_unique<Ui::Number_ViewController>()),
      cv(picker),
      presenter_(std::make_unique<HoldingPresenter>(*this)) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("linking")));
  ui_->headerBar->setAttribute(Qt::WA_StyledBackground, true);
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  phoneEntry_ = std::make_unique<PhoneNumberEntry>(ui_->btn_chooseCountry, ui_->tf_Number, cv);
  ui_->tf_Number->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  setButtonImage(ui_->btn_back, QStringLiteral("backIcon"));
  ui_->btn_back->setToolTip(Tr::L("Back"));
  for (QPushButton* b : findChildren<QPushButton*>()) b->setCursor(Qt::PointingHandCursor);

  connect(ui_->btn_back, &QPushButton::clicked, this, &Number_ViewController::Back_Action);
  connect(ui_->btn_chooseCountry, &QPushButton::clicked, this, &Number_ViewController::btn_Choose_Country_Click);
  connect(ui_->btn_Next, &QPushButton::clicked, this, &Number_ViewController::Btn_Next_Action);
  connect(ui_->tf_Number, &QLineEdit::returnPressed, this, &Number_ViewController::Btn_Next_Action);
}

// The step timer stops with the screen (ScopedTimer).
Number_ViewController::~Number_ViewController() = default;

void Number_ViewController::viewDidLoad() {
  ui_->btn_chooseCountry->setText(Tr::L("Country Code"));
  ui_->btn_Next->setText(Tr::L("Next"));
  ui_->lbl_number->setText(Tr::L("YOUR Whatsapp Number"));
  ui_->lbl_country->setText(Tr::L("Country"));
  ui_->lbl_note->setText(Tr::L("i.e.  write only your number 'XXXXXXX789'"));
  ui_->lbl_title->setText(Tr::L("Your Number"));
  ui_->btn_back->setAccessibleName(Tr::L("Back"));
  ui_->btn_chooseCountry->setAccessibleName(Tr::L("Country Code"));
  ui_->tf_Number->setAccessibleName(Tr::L("YOUR Whatsapp Number"));
  ui_->btn_Next->setAccessibleName(Tr::L("Next"));

  if (const std::optional<Country> current = phoneEntry_->showCurrentCountry()) {
    onlyCounryCode = current->dialCode;
    progress().setText(Tr::L("Loading"));
  }
}

void Number_ViewController::viewWillAppear() { hideKeyboardWhenTappedAround(this); }

QString Number_ViewController::composedPhone() const {
  // Composed anew for each call, so verifyNumber and requestPairingCode each send what the field
  // and the country hold at that moment.
  return Endpoints::phoneParameter(onlyCounryCode, ui_->tf_Number->text());
}

void Number_ViewController::holdProgress() { presenter_->hold(); }

// ---------------------------------------------------------------------------
// Country

void Number_ViewController::btn_Choose_Country_Click() {
  phoneEntry_->choose(this, [this](const Country& country) { onlyCounryCode = country.dialCode; });
}

// ---------------------------------------------------------------------------
// Next: the number, the link check and the pairing code

void Number_ViewController::Btn_Next_Action() {
  if (isCallRunning()) return;
  const QString number = Endpoints::removeWhiteSpace(ui_->tf_Number->text());
  if (!isValidLocalNumber(number)) {
    showAlert(Tr::L("Alert!"), Tr::L("Enter Valid Number"));
    return;
  }
  verifyNumber();
}

void Number_ViewController::verifyNumber() {
  // The service's judgement decides only when it says the number is
  // invalid; any other answer, a refusal or a reply that does not decode
  // included, goes on to the check.
  auto judged = [this](const JsonReply& reply) {
    if (left_) return;
    if (decodePhoneCheck(reply.body()).value_or(PhoneCheck{}).isRefused()) {
      showAlert(Tr::L("Enter Valid Number"), QString());
      return;
    }
    holdProgress();
    stepTimer_.start(ctx_.scheduler, kCheckDelaySeconds, false, [this] { checkLinkStatus(); });
  };
  runServiceCall(ctx_.client, *presenter_, this, Endpoints::verifyPhone(composedPhone()),
                 {[judged](const JsonReply& reply, const QByteArray&) { judged(reply); }, judged, [] {}});
}

void Number_ViewController::checkLinkStatus() {
  if (left_) return;
  runServiceCall(ctx_.client, *presenter_, this, Endpoints::userInfo(),
                 ctx_.linkStatus.check(
                     [this](const LinkState& state) {
                       if (left_) return;
                       if (state.isLinked()) {
                         LinkFlow::announceLinked(ctx_, this);
                         return;
                       }
                       holdProgress();
                       requestPairingCode();
                     },
                     [this] {
                       if (!left_) showLinkError();
                     }));
}

void Number_ViewController::requestPairingCode() {
  AppGlobals* globals = &ctx_.globals;
  runServiceCall(ctx_.client, *presenter_, this, Endpoints::userInitWithPhone(composedPhone()),
                 {[this](const JsonReply&, const QByteArray& body) {
                    if (!left_) pairingCodeReply(body);
                  },
                  [this](const JsonReply&) {
                    if (!left_) showLinkError();
                  },
                  [this] {
                    if (!left_) showLinkError();
                  },
                  [globals](ReplyOutcome outcome, const JsonReply* reply) {
                    if (outcome != ReplyOutcome::success) return;
                    const LinkInit init = decodeLinkInit(reply->body()).value_or(LinkInit{});
                    LinkFlow::keepQrLink(*globals, init);
                    globals->pairingCode = init.code;
                  }});
}

void Number_ViewController::pairingCodeReply(const QByteArray& body) {
  if (!ctx_.globals.pairingCode.isEmpty() && decodeLinkInit(body).value_or(LinkInit{}).hasCode) {
    if (ctx_.navigator) ctx_.navigator->push(ScreenId::numberCode, true);
    return;
  }
  if (ApicallCount < kMaxRetries) {
    holdProgress();
    stepTimer_.start(ctx_.scheduler, kRetrySeconds, false, [this] {
      checkLinkStatus();
      ++ApicallCount;
    });
    return;
  }
  showLinkError();
}

void Number_ViewController::showLinkError() {
  stepTimer_.stop();
  dismissProgress(0.1);
  // The alert's handler carries the navigator alone, so Ok works whether or not this screen still
  // exists.
  Navigator* navigator = ctx_.navigator;
  AlertCenter::of(this)->present(
      {Tr::L("Got Error"), Tr::L("Please Try after sometime."), {{Tr::L("Ok"), AlertActionStyle::Default, [navigator] {
                                                                    LinkFlow::popToRoot(navigator);
                                                                  }}}});
}

void Number_ViewController::Back_Action() {
  // Set before the pop, so that a reply still under way finds it and neither opens the code screen
  // nor shows an alert.
  left_ = true;
  stepTimer_.stop();
  progress().dismiss();
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
