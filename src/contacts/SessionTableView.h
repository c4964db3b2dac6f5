#pragma once
// A vertical table of equal-height rows that keeps row widgets only for the
// rows in view: scrolling hands a widget that left the view to the row that
// enters it, so a table of thousands of rows costs what the visible ones
// cost. reloadData() asks the data source for the number of rows and
// configures the rows in view again.
#include <QAbstractScrollArea>
#include <functional>
#include <vector>

namespace qm {

class SessionTableView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit SessionTableView(QWidget* parent = nullptr);

  // Data source.
  std::function<int()> numberOfRows;
  // A new row widget (the table makes it a child of its viewport).
  std::function<QWidget*()> makeCell;
  // Shows `row` on `cell` (a widget made by makeCell, maybe used before).
  std::function<void(QWidget* cell, int row)> configureCell;

  void setRowHeight(int height);
  int rowHeight() const { return rowHeight_; }
  void setRowSpacing(int spacing);

  void reloadData();
  // Makes (hidden) and styles the widgets of the rows a full view shows,
  // while there is nothing to show yet, so that the first reload only fills
  // them in.
  void prepareCells();
  int rowCount() const { return rows_; }
  int reloads() const { return reloads_; }

  // The widget showing `row`, or nullptr when the row is out of view.
  QWidget* cellAt(int row) const;
  // First and one-past-last row in view.
  std::pair<int, int> visibleRows() const;
  void scrollToRow(int row);
  // Row widgets made so far (the pool never exceeds the rows in view).
  int cellsMade() const { return static_cast<int>(cells_.size()); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  struct Slot {
    QWidget* cell = nullptr;
    int row = -1;  // the row shown, -1 when unused
  };
  int pitch() const { return rowHeight_ + spacing_; }
  void updateScrollBar();
  // Appends a new, unused row widget from makeCell; false when there is none.
  bool addCell();
  // Places the widgets of the rows in view; `reconfigure` shows every row
  // again (the data changed), else only rows that came into view.
  void layoutRows(bool reconfigure);

  std::vector<Slot> cells_;
  int rows_ = 0;
  int rowHeight_ = 44;
  int spacing_ = 0;
  int reloads_ = 0;
};

}  // namespace qm
