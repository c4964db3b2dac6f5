#pragma once
// The set-passcode screen ("Set_Passcode"): the first passcode, typed twice,
// with a security question picked from a list and its answer. "Save" checks
// the form; the passcode is stored only when the user taps "Ok" on the
// success alert, with the values read at "Save". The screen leaves by
// popping itself.
#include <memory>

#include "lock/PasscodeFormScreen.h"

namespace Ui {
class Set_Passcode_ViewController;
}

namespace qm {

class Set_Passcode_ViewController : public PasscodeFormScreen {
  Q_OBJECT
 public:
  explicit Set_Passcode_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Set_Passcode_ViewController() override;

  void viewDidLoad() override;

 protected:
  const char* formFailure(const QString& code, const QString& repeat, const QString& question,
                          const QString& answer) const override;
  const char* successMessage() const override;

 private:
  std::unique_ptr<Ui::Set_Passcode_ViewController> ui_;
};

}  // namespace qm
