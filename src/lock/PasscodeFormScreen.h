#pragma once
// What the set-passcode and change-passcode screens are made of: a new
// passcode typed twice, a security question picked from a list under its
// button, and its answer. "Save" checks the form with the screen's own
// rule; nothing is stored before the user taps "Ok" on the success alert,
// and then the values read at "Save" are stored, even if the screen has
// gone meanwhile. The screen leaves by popping itself.
#include <QStringList>

#include "ui/Screen.h"

class QAbstractButton;
class QLineEdit;

namespace qm {

class DropDown;

class PasscodeFormScreen : public Screen {
  Q_OBJECT
 public:
  ~PasscodeFormScreen() override;

  void viewWillAppear() override;
  void viewDidAppear() override;

  DropDown* questionList() const { return chooseQuestionList; }

 public slots:
  void btn_Choose_Question_Click();
  void btn_save_Action();
  void Back_Action();

 protected:
  // The form's controls, from the screen's generated form.
  struct Controls {
    QLineEdit* firstField = nullptr;  // takes the focus when the screen appears
    QLineEdit* passcode = nullptr;
    QLineEdit* repeat = nullptr;
    QAbstractButton* question = nullptr;
    QLineEdit* answer = nullptr;
    QAbstractButton* save = nullptr;
    QAbstractButton* cancel = nullptr;
  };

  PasscodeFormScreen(AppContext& ctx, QWidget* parent);

  // Connects the buttons; called once the generated form is set up.
  void bindForm(const Controls& controls);
  // The texts of the question, save and cancel buttons and the question
  // list; called from the screen's viewDidLoad.
  void loadForm();

  // The first failure of the form as the English text of its alert
  // message, or nullptr; the inputs are normalised.
  virtual const char* formFailure(const QString& code, const QString& repeat, const QString& question,
                                  const QString& answer) const = 0;
  // The success alert's message, as the key of the lookup.
  virtual const char* successMessage() const = 0;

 private:
  Controls controls_;
  QStringList QuestionArr;
  DropDown* chooseQuestionList = nullptr;
};

}  // namespace qm
