#pragma once
// The side menu: the application's name, one row per section or service,
// the maker's line and the user's identity. It does nothing itself when a
// row is chosen; it tells its delegate (the side-menu container).
#include <memory>
#include <vector>

#include "shell/SideMenuModel.h"
#include "ui/Screen.h"

namespace Ui {
class SideMenuViewController;
}

namespace qm {

class SideMenuCell;

class SideMenuViewControllerDelegate {
 public:
  virtual ~SideMenuViewControllerDelegate() = default;
  virtual void selectedCell(int row) = 0;
};

class SideMenuViewController : public Screen {
  Q_OBJECT
 public:
  explicit SideMenuViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~SideMenuViewController() override;

  void viewDidLoad() override;

  SideMenuViewControllerDelegate* delegate = nullptr;
  int defaultHighlightedCell = 0;
  const std::vector<SideMenuModel> menu;

  // The table: one section, 44 points a row.
  int numberOfRows() const { return static_cast<int>(menu.size()); }
  static int heightForRow(int) { return 44; }
  SideMenuCell* cellAt(int row) const;
  // The row chosen last (or first highlighted); -1 for none.
  int selectedRow() const { return selectedRow_; }

  // A row was chosen (tap, Return, Space).
  void didSelectRow(int row);
  // Gives keyboard focus to the selected row (or the first).
  void focusSelectedRow();

 protected:
  // While the menu shows, Tab and Backtab go round its own rows and
  // controls, never to the content behind the shade.
  bool focusNextPrevChild(bool next) override;
  // It fills the window with a scrolling view of its own.
  bool scrollsWhenTaller() const override { return false; }

 private:
  void selectRow(int row);
  // The identity line, as the identity is now.
  void showIdentity();

  std::unique_ptr<Ui::SideMenuViewController> ui_;
  int selectedRow_ = -1;
  bool rowChosen_ = false;
};

}  // namespace qm
