#pragma once
// The set-passcode screen ("Set_Passcode"): the first passcode, typed twice,
// with a security question picked from a list and its answer. "Save" checks
// the form; the passcode is stored only when the user taps "Ok" on the
// success alert, with the values read at "Save". The screen leaves by
// popping itself.
#include <memory>

#include "ui/Screen.h"

namespace Ui {
class Set_Passcode_ViewController;
}

namespace qm {

class DropDown;

class Set_Passcode_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit Set_Passcode_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Set_Passcode_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidAppear() override;

  DropDown* questionList() const { return chooseQuestionList; }

 public slots:
  void btn_Choose_Question_Click();
  void btn_save_Action();
  void Back_Action();

 private:
  std::unique_ptr<Ui::Set_Passcode_ViewController> ui_;
  QStringList QuestionArr;
  DropDown* chooseQuestionList = nullptr;
};

}  // namespace qm
