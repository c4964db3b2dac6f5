#pragma once
// The change-passcode screen ("Change_Passcode_ViewController"): the old
// passcode, then a new one typed twice with a (possibly new) security
// question and answer, which replace the stored ones. The old question and
// answer are not asked for. As on the set screen, nothing is stored before
// the user taps "Ok" on the success alert.
#include <memory>

#include "ui/Screen.h"

namespace Ui {
class Change_Passcode_ViewController;
}

namespace qm {

class DropDown;

class Change_Passcode_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit Change_Passcode_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Change_Passcode_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidAppear() override;

  DropDown* questionList() const { return chooseQuestionList; }

 public slots:
  void btn_Choose_Question_Click();
  void btn_save_Action();
  void Back_Action();

 private:
  std::unique_ptr<Ui::Change_Passcode_ViewController> ui_;
  QStringList QuestionArr;
  DropDown* chooseQuestionList = nullptr;
};

}  // namespace qm
