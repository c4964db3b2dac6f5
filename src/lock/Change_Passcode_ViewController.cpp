/*
 * Replaces the stored passcode, security question and answer once the old passcode has been
 * confirmed. viewDidLoad sets the texts and builds the question list on its button;
 * btn_save_Action reads the form, lets passcode::changeFailure judge it, and shows either the
 * failure or a success alert. The write happens in the Ok handler of that alert, followed by the
 * pop, so the settings stay unchanged until then.
 */
#include "lock/Change_Passcode_ViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "base/Localization.h"
#include "lock/PasscodeForm.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/DropDown.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_Change_Passcode_ViewController.h"

namespace qm {

Change_Passcode_ViewController::Change_Passcode_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::Change_Passcode_ViewController>()) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("lock")));
  prepareControls(this, {
                            {ui_->tf_old_passcode, "Old Passcode"},
                            {ui_->tf_passcode, "New Passcode"},
                            {ui_->tf_rePasscode, "Repeat New Passcode"},
                            {ui_->btn_choosequestion, "Security Question"},
                            {ui_->tf_answer, "Answer"},
                            {ui_->btn_Save, "Save"},
                            {ui_->btn_cancel, "Cancel"},
                        });
  connect(ui_->btn_choosequestion, &QPushButton::clicked, this,
          &Change_Passcode_ViewController::btn_Choose_Question_Click);
  connect(ui_->btn_Save, &QPushButton::clicked, this, &Change_Passcode_ViewController::btn_save_Action);
  connect(ui_->btn_cancel, &QPushButton::clicked, this, &Change_Passcode_ViewController::Back_Action);
}

// Defined here because the header only declares the Ui class, and the unique_ptr needs the
// complete type to delete it.
Change_Passcode_ViewController::~Change_Passcode_ViewController() = default;

void Change_Passcode_ViewController::viewDidLoad() {
  ui_->lbl_title->setText(Tr::L("Change Passcode"));
  ui_->lbl_oldpass->setText(Tr::L("Old Passcode"));
  ui_->lbl_newpass->setText(Tr::L("New Passcode"));
  ui_->lbl_repeat->setText(Tr::L("Repeat New Passcode"));
  ui_->lbl_security->setText(Tr::L("Security Question"));
  ui_->lbl_answer->setText(Tr::L("Answer"));
  // Until the button gets another text, this placeholder is what btn_save_Action reads as the
  // question and hands to changeFailure.
  ui_->btn_choosequestion->setText(Tr::L(passcode::kChooseQuestion));
  // Has to follow setText, because it passes on the text the button shows at this moment.
  setAccessibleNameShowing(ui_->btn_choosequestion, Tr::L("Security Question"), ui_->btn_choosequestion->text());
  ui_->btn_Save->setText(Tr::L("Save"));
  ui_->btn_cancel->setText(Tr::L("Cancel"));
  QuestionArr = passcode::questions();
  chooseQuestionList = passcode::makeQuestionList(ui_->btn_choosequestion);
}

void Change_Passcode_ViewController::viewDidAppear() { focusFirstField(ui_->tf_old_passcode); }

void Change_Passcode_ViewController::viewWillAppear() { hideKeyboardWhenTappedAround(this); }

void Change_Passcode_ViewController::btn_Choose_Question_Click() {
  dismissKeyboard(this);
  // The list is built in viewDidLoad; before that the pointer is null and the click does nothing.
  if (chooseQuestionList) chooseQuestionList->open();
}

void Change_Passcode_ViewController::btn_save_Action() {
  // The old code, the new code and its repeat go through the same normalizing, so the repeat is
  // compared on equal terms with the first entry, and the normalized form is also what gets
  // stored.
  const QString code = passcode::normalizePasscode(ui_->tf_passcode->text());
  const QString repeat = passcode::normalizePasscode(ui_->tf_rePasscode->text());
  const QString oldCode = passcode::normalizePasscode(ui_->tf_old_passcode->text());
  const QString answer = passcode::normalizeAnswer(ui_->tf_answer->text());
  const QString question = ui_->btn_choosequestion->text();
  // A null result means the form passed. Otherwise it is the text key of the failure, translated
  // for the alert, and the fields keep what was typed.
  if (const char* failure = passcode::changeFailure(oldCode, ctx_.settings.getText(UserDefaultsKeys::Passcode), code,
                                                    repeat, question, answer)) {
    showAlert(Tr::L("Alert!"), Tr::L(failure));
    return;
  }
  // The user's "Ok" stores what was read now, even if the screen has gone
  // meanwhile.
  QPointer<Change_Passcode_ViewController> self(this);
  // The handler takes the context by pointer because it must store even when self is null; the
  // context therefore has to outlive the alert. The code, question and answer are copies, so later
  // edits in the form do not reach them.
  AppContext* ctx = &ctx_;
  AlertCenter::of(this)->present({Tr::L("Alert!"),
                                  Tr::L("Passcode Changed Successfully"),
                                  {{Tr::L("Ok"), AlertActionStyle::Default, [self, ctx, code, question, answer] {
                                      passcode::store(ctx->settings, code, question, answer);
                                      if (self) self->Back_Action();
                                    }}}});
}

void Change_Passcode_ViewController::Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
