#pragma once
// The forgot-passcode screen ("Forgot_Passcode"): the user picks the stored
// security question and types the stored answer; when both match, an alert
// shows the stored passcode. Nothing is written here.
#include <memory>

#include "ui/Screen.h"

namespace Ui {
class Forgot_Passcode_ViewController;
}

namespace qm {

class DropDown;

class Forgot_Passcode_ViewController : public Screen {
  Q_OBJECT
 public:
  explicit Forgot_Passcode_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Forgot_Passcode_ViewController() override;

  void viewDidLoad() override;
  // Part of the lock when opened from the lock screen; from the settings
  // it leaves the same way, by its own back button.
  bool coversStack() const override { return true; }
  void viewWillAppear() override;
  void viewDidAppear() override;

  DropDown* questionList() const { return chooseQuestionList; }

 public slots:
  void Choose_Question_Click();
  void Show_btn_Click();
  void Back_Action();

 private:
  std::unique_ptr<Ui::Forgot_Passcode_ViewController> ui_;
  QStringList QuestionArr;
  DropDown* chooseQuestionList = nullptr;
};

}  // namespace qm
