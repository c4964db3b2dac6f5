#pragma once
// A screen that stands under its identifier until the real one exists.
#include <QLabel>

#include "ui/Screen.h"

namespace qm {

class PlaceholderScreen final : public Screen {
  Q_OBJECT
 public:
  PlaceholderScreen(AppContext& ctx, const QString& title, const QString& text);
  void viewWillAppear() override;

 private:
  QLabel* detail_;
};

}  // namespace qm
