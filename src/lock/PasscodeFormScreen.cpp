/*
 * Runs the form that the derived screens share: it reads and normalises the fields, lets the
 * virtual formFailure judge them, and stores the values once the success alert is confirmed. A
 * derived screen calls bindForm after creating its widgets and loadForm later, because loadForm
 * and the handlers work on the controls that bindForm copied. The question is kept as its button's
 * title, set to the "no choice" text at first and replaced by the list.
 */
#include "lock/PasscodeFormScreen.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include "base/Localization.h"
#include "lock/PasscodeForm.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/DropDown.h"
#include "ui/ViewStyle.h"

namespace qm {

PasscodeFormScreen::PasscodeFormScreen(AppContext& ctx, QWidget* parent) : Screen(ctx, parent) {}

PasscodeFormScreen::~PasscodeFormScreen() = default;

void PasscodeFormScreen::bindForm(const Controls& controls) {
  // Only the pointers are copied. They are null by default, so the derived screen has to supply
  // each of them.
  controls_ = controls;
  connect(controls_.question, &QAbstractButton::clicked, this, &PasscodeFormScreen::btn_Choose_Question_Click);
  connect(controls_.save, &QAbstractButton::clicked, this, &PasscodeFormScreen::btn_save_Action);
  connect(controls_.cancel, &QAbstractButton::clicked, this, &PasscodeFormScreen::Back_Action);
}

void PasscodeFormScreen::loadForm() {
  // This title doubles as the "no choice" mark that the form checks look for, so both must use the
  // same constant.
  controls_.question->setText(Tr::L(passcode::kChooseQuestion));
  setAccessibleNameShowing(controls_.question, Tr::L("Security Question"), controls_.question->text());
  controls_.save->setText(Tr::L("Save"));
  controls_.cancel->setText(Tr::L("Cancel"));
  QuestionArr = passcode::questions();
  chooseQuestionList = passcode::makeQuestionList(controls_.question);
}

void PasscodeFormScreen::viewDidAppear() { focusFirstField(controls_.firstField); }

void PasscodeFormScreen::viewWillAppear() { hideKeyboardWhenTappedAround(this); }

void PasscodeFormScreen::btn_Choose_Question_Click() {
  dismissKeyboard(this);
  if (chooseQuestionList) chooseQuestionList->open();
}

void PasscodeFormScreen::btn_save_Action() {
  const QString code = passcode::normalizePasscode(controls_.passcode->text());
  const QString repeat = passcode::normalizePasscode(controls_.repeat->text());
  const QString answer = passcode::normalizeAnswer(controls_.answer->text());
  const QString question = controls_.question->text();
  if (const char* failure = formFailure(code, repeat, question, answer)) {
    showAlert(Tr::L("Alert!"), Tr::L(failure));
    return;
  }
  // The two captures differ in lifetime. Storing goes through ctx, which must outlive the alert,
  // while self may turn null, and then only the pop is skipped.
  QPointer<PasscodeFormScreen> self(this);
  AppContext* ctx = &ctx_;
  AlertCenter::of(this)->present({Tr::L("Alert!"),
                                  Tr::L(successMessage()),
                                  {{Tr::L("Ok"), AlertActionStyle::Default, [self, ctx, code, question, answer] {
                                      passcode::store(ctx->settings, code, question, answer);
                                      if (self) self->Back_Action();
                                    }}}});
}

void PasscodeFormScreen::Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
