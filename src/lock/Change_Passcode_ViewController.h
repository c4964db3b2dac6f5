#pragma once
// The change-passcode screen ("Change_Passcode_ViewController"): the old
// passcode, then a new one typed twice with a (possibly new) security
// question and answer, which replace the stored ones. The old question and
// answer are not asked for. As on the set screen, nothing is stored before
// the user taps "Ok" on the success alert.
#include <memory>

#include "lock/PasscodeFormScreen.h"

namespace Ui {
class Change_Passcode_ViewController;
}

namespace qm {

class Change_Passcode_ViewController : public PasscodeFormScreen {
  Q_OBJECT
 public:
  explicit Change_Passcode_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Change_Passcode_ViewController() override;

  void viewDidLoad() override;

 protected:
  // The old passcode first: it must be the stored one.
  const char* formFailure(const QString& code, const QString& repeat, const QString& question,
                          const QString& answer) const override;
  const char* successMessage() const override;

 private:
  std::unique_ptr<Ui::Change_Passcode_ViewController> ui_;
};

}  // namespace qm
