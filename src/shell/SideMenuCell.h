#pragma once
// A row of the side menu: the row's icon in the menu's green and its title.
// The row is one control: it takes focus, and a click, Return or Space
// chooses it; the arrow keys move between rows.
#include <QWidget>
#include <memory>

#include "shell/SideMenuModel.h"

namespace Ui {
class SideMenuCell;
}

class QLabel;

namespace qm {

class SideMenuCell : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 44;

  explicit SideMenuCell(QWidget* parent = nullptr);
  ~SideMenuCell() override;

  void configure(const SideMenuModel& row, int index);
  int index() const { return index_; }
  QString iconName() const { return iconName_; }
  QLabel* titleLabel() const;

  // The row looks the same selected or not; selection is kept for the
  // keyboard and for the reader (`accessibleDescription`).
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

 signals:
  void chosen(int index);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<Ui::SideMenuCell> ui_;
  int index_ = -1;
  QString iconName_;
  bool selected_ = false;
  bool pressed_ = false;
};

}  // namespace qm
