#pragma once
// The rating prompt's overlay: a card over a shade that asks whether the
// user enjoys the app, with a happy and an unhappy answer, a write-us link
// and "Later". It only shows and tells which button was pressed;
// ViewModelRate carries out the answers.
#include <memory>

#include "ui/Overlay.h"

namespace Ui {
class RatePopUp;
}

namespace qm {

class RatePopUp final : public Overlay {
  Q_OBJECT
 public:
  explicit RatePopUp(QWidget* parent = nullptr);
  ~RatePopUp() override;

 signals:
  void happyTapped();
  void unhappyTapped();
  void writeUsTapped();
  void laterTapped();

 private:
  std::unique_ptr<Ui::RatePopUp> ui_;
};

}  // namespace qm
