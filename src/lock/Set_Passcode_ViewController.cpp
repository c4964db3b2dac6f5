/*
 * Fits the shared passcode form to setting a first passcode. The constructor creates the widgets
 * and hands them to the base class, and viewDidLoad fills in the texts. From a click on "Save" the
 * base class is in control and calls back here, first for the check and then, if nothing failed,
 * for the success message.
 */
#include "lock/Set_Passcode_ViewController.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/Localization.h"
#include "lock/PasscodeForm.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_Set_Passcode_ViewController.h"

namespace qm {

Set_Passcode_ViewController::Set_Passcode_ViewController(AppContext& ctx, QWidget* parent)
    : PasscodeFormScreen(ctx, parent), ui_(std::make_unique<Ui::Set_Passcode_ViewController>()) {
  // Creates the widgets, so it has to run before prepareControls and bindForm receive their
  // pointers.
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("lock")));
  prepareControls(this, {
                            {ui_->tf_passcode, "Set Passcode"},
                            {ui_->tf_rePasscode, "Repeat Passcode"},
                            {ui_->btn_choosequestion, "Security Question"},
                            {ui_->tf_answer, "Answer"},
                            {ui_->btn_Save, "Save"},
                            {ui_->btn_cancel, "Cancel"},
                        });
  // The values fill the members of Controls by position. The passcode field comes twice because it
  // also takes the first focus.
  bindForm({ui_->tf_passcode, ui_->tf_passcode, ui_->tf_rePasscode, ui_->btn_choosequestion, ui_->tf_answer,
            ui_->btn_Save, ui_->btn_cancel});
}

Set_Passcode_ViewController::~Set_Passcode_ViewController() = default;

void Set_Passcode_ViewController::viewDidLoad() {
  ui_->lbl_title->setText(Tr::L("Set Passcode"));
  ui_->lbl_setpass->setText(Tr::L("Set Passcode"));
  ui_->lbl_repeat->setText(Tr::L("Repeat Passcode"));
  ui_->lbl_security->setText(Tr::L("Security Question"));
  ui_->lbl_answer->setText(Tr::L("Answer"));
  // Sets the texts of the question, save and cancel buttons, which is why they are not set above.
  loadForm();
}

const char* Set_Passcode_ViewController::formFailure(const QString& code, const QString& repeat,
                                                     const QString& question, const QString& answer) const {
  return passcode::setFailure(code, repeat, question, answer);
}

const char* Set_Passcode_ViewController::successMessage() const {
  return QT_TRANSLATE_NOOP("Tr", "Passcode Set Successfully");
}

}  // namespace qm
