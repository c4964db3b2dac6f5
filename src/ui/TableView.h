#pragma once
// A vertical list of row widgets with reuse: reloadData() asks the data
// source for the number of rows and configures a row widget for each,
// handing back the widget that showed that row before (when there is one)
// so that it is reconfigured rather than rebuilt.
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <vector>

namespace qm {

class TableView : public QScrollArea {
  Q_OBJECT
 public:
  explicit TableView(QWidget* parent = nullptr);

  std::function<int()> numberOfRows;
  // Returns the row widget for `row`: `reusable` configured again, or a new
  // one when `reusable` is null.
  std::function<QWidget*(QWidget* reusable, int row)> cellForRow;

  void reloadData();
  // Configures the widget of `row` again and no other (a row not shown is
  // left alone).
  void reloadRow(int row);
  // Space between rows (12 unless set).
  void setRowSpacing(int spacing);
  int rowCount() const { return static_cast<int>(cells_.size()); }
  QWidget* cellAt(int row) const;
  int reloads() const { return reloads_; }
  int rowReloads() const { return rowReloads_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  void placeRowsInTabOrder();

  QWidget* content_;
  QVBoxLayout* rows_;
  // Puts `cell` in `row`'s place (a new row at the end).
  void place(int row, QWidget* cell);

  std::vector<QWidget*> cells_;
  int reloads_ = 0;
  int rowReloads_ = 0;
};

}  // namespace qm
