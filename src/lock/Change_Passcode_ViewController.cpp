#include "lock/Change_Passcode_ViewController.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/Localization.h"
#include "lock/PasscodeForm.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_Change_Passcode_ViewController.h"

namespace qm {

Change_Passcode_ViewController::Change_Passcode_ViewController(AppContext& ctx, QWidget* parent)
    : PasscodeFormScreen(ctx, parent), ui_(std::make_unique<Ui::Change_Passcode_ViewController>()) {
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
  bindForm({ui_->tf_old_passcode, ui_->tf_passcode, ui_->tf_rePasscode, ui_->btn_choosequestion, ui_->tf_answer,
            ui_->btn_Save, ui_->btn_cancel});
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
  loadForm();
}

const char* Change_Passcode_ViewController::formFailure(const QString& code, const QString& repeat,
                                                        const QString& question, const QString& answer) const {
  const QString oldCode = passcode::normalizePasscode(ui_->tf_old_passcode->text());
  return passcode::changeFailure(oldCode, PasscodeSettings(ctx_.settings).passcode(), code, repeat, question, answer);
}

const char* Change_Passcode_ViewController::successMessage() const {
  return QT_TRANSLATE_NOOP("Tr", "Passcode Changed Successfully");
}

}  // namespace qm
