/*
 * Compares a chosen security question and a typed answer with the stored pair and, when both
 * agree, shows the stored passcode in an alert whose "Ok" leaves the screen. The constructor sets
 * up and connects the controls; viewDidLoad then gives them their texts and hangs the question
 * list under its button. A choice in the list becomes the button's title, and the "Show" handler
 * takes the question from that title. The handler checks the form, then whether the secrets can be
 * read, then the match, and the first check that fails ends the attempt with its own alert.
 */
#include "lock/Forgot_Passcode_ViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "base/Localization.h"
#include "lock/PasscodeForm.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/DropDown.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_Forgot_Passcode_ViewController.h"

namespace qm {

Forgot_Passcode_ViewController::Forgot_Passcode_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::Forgot_Passcode_ViewController>()) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("lock")));
  setButtonImage(ui_->Btn_back, QStringLiteral("backIcon"));
  prepareControls(this, {
                            {ui_->Btn_back, "Back"},
                            {ui_->Btn_choosequestion, "Security Question"},
                            {ui_->Tf_answer, "Answer"},
                            {ui_->Btn_show, "Show"},
                            {ui_->Btn_cancel, "Cancel"},
                        });
  connect(ui_->Btn_choosequestion, &QPushButton::clicked, this, &Forgot_Passcode_ViewController::Choose_Question_Click);
  connect(ui_->Btn_show, &QPushButton::clicked, this, &Forgot_Passcode_ViewController::Show_btn_Click);
  connect(ui_->Btn_cancel, &QPushButton::clicked, this, &Forgot_Passcode_ViewController::Back_Action);
  connect(ui_->Btn_back, &QPushButton::clicked, this, &Forgot_Passcode_ViewController::Back_Action);
}

Forgot_Passcode_ViewController::~Forgot_Passcode_ViewController() = default;

void Forgot_Passcode_ViewController::viewDidLoad() {
  ui_->lbl_title->setText(Tr::L("Forgot Passcode"));
  ui_->lbl_security->setText(Tr::L("Security Question"));
  ui_->lbl_answer->setText(Tr::L("Answer"));
  ui_->Btn_choosequestion->setText(Tr::L("Choose Question"));
  // The name is built from the title, so this has to follow the setText above. The list's
  // selection action repeats the call after each choice.
  setAccessibleNameShowing(ui_->Btn_choosequestion, Tr::L("Security Question"), ui_->Btn_choosequestion->text());
  ui_->Btn_show->setText(Tr::L("Show"));
  ui_->Btn_cancel->setText(Tr::L("Cancel"));
  QuestionArr = passcode::questions();
  // The list goes with the button and is not deleted here. Until this line has run the pointer is
  // null, which Choose_Question_Click allows for.
  chooseQuestionList = passcode::makeQuestionList(ui_->Btn_choosequestion);
  hideKeyboardWhenTappedAround(this);
}

void Forgot_Passcode_ViewController::viewDidAppear() { focusFirstField(ui_->Btn_choosequestion); }

void Forgot_Passcode_ViewController::viewWillAppear() { hideKeyboardWhenTappedAround(this); }

void Forgot_Passcode_ViewController::Choose_Question_Click() {
  ui_->Tf_answer->clearFocus();
  if (chooseQuestionList) chooseQuestionList->open();
}

void Forgot_Passcode_ViewController::Show_btn_Click() {
  const QString title = ui_->Btn_choosequestion->text();
  // The match is exact, so the answer is trimmed here as it was before it was stored: " Rex "
  // becomes "Rex", while "New York" keeps its inner space.
  const QString answer = passcode::normalizeAnswer(ui_->Tf_answer->text());
  if (const char* failure = passcode::forgotFailure(title, answer)) {
    showAlert(Tr::L("Alert!"), Tr::L(failure));
    return;
  }
  // An answer the keyring keeps locked is not a wrong answer.
  const PasscodeSettings lock(ctx_.settings);
  // Tested before the match, because recoveryMatches returns false for an absent stored answer and
  // the user would be told of a mismatch.
  if (lock.recoveryUnreadable()) {
    showAlert(Tr::L("Alert!"), Tr::L(passcode::kKeyringLocked));
    return;
  }
  // An empty title stands for no question at all, which matches only when none is stored either.
  const std::optional<QString> question = title.isEmpty() ? std::nullopt : std::optional<QString>(title);
  if (!passcode::recoveryMatches(question, answer, lock.question(), lock.answer())) {
    showAlert(Tr::L("Alert!"), Tr::L("Question and Answer not match"));
    return;
  }
  const QString stored = lock.passcode().value_or(QString());
  // The action runs when the alert is answered, by which time the screen may have been deleted;
  // the QPointer is null then and the pop is skipped.
  QPointer<Forgot_Passcode_ViewController> self(this);
  AlertCenter::of(this)->present({Tr::L("Alert!"),
                                  Tr::L("Your Passcode is") + QStringLiteral(" '") + stored + QLatin1Char('\''),
                                  {{Tr::L("Ok"), AlertActionStyle::Default, [self] {
                                      if (self) self->Back_Action();
                                    }}}});
}

void Forgot_Passcode_ViewController::Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
