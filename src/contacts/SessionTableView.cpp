#include "contacts/SessionTableView.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace qm {

SessionTableView::SessionTableView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAutoFillBackground(false);
}

void SessionTableView::setRowHeight(int height) {
  // At least 1, because visibleRows() divides by the pitch.
  rowHeight_ = std::max(1, height);
  updateScrollBar();
  layoutRows(true);
}

void SessionTableView::setRowSpacing(int spacing) {
  spacing_ = std::max(0, spacing);
  updateScrollBar();
  layoutRows(true);
}

void SessionTableView::reloadData() {
  ++reloads_;
  rows_ = numberOfRows ? std::max(0, numberOfRows()) : 0;
  updateScrollBar();
  layoutRows(true);
}

void SessionTableView::prepareCells() {
  const int height = viewport()->height();
  if (height <= 0) return;
  const int inView = (height + pitch() - 1) / pitch();
  while (static_cast<int>(cells_.size()) < inView && addCell()) {
    QWidget* cell = cells_.back().cell;
    cell->hide();
    cell->ensurePolished();
  }
}

bool SessionTableView::addCell() {
  QWidget* cell = makeCell ? makeCell() : nullptr;
  if (!cell) return false;
  cell->setParent(viewport());
  cells_.push_back({cell, -1});
  return true;
}

void SessionTableView::updateScrollBar() {
  // The last row has no spacing after it: 10 rows of 44 with spacing 6 make 494 pixels, so a
  // 200-pixel view scrolls from 0 to 294.
  const int content = rows_ > 0 ? rows_ * pitch() - spacing_ : 0;
  const int page = viewport()->height();
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(page);
  bar->setSingleStep(pitch());
  bar->setRange(0, std::max(0, content - page));
}

std::pair<int, int> SessionTableView::visibleRows() const {
  const int top = verticalScrollBar()->value();
  const int height = viewport()->height();
  if (rows_ == 0 || height <= 0) return {0, 0};
  const int first = std::clamp(top / pitch(), 0, rows_);
  // Rounds up to include a row cut off at the bottom: top 120, height 200 and pitch 50 give rows 2
  // to 6, returned as {2, 7}.
  const int last = std::clamp((top + height + pitch() - 1) / pitch(), first, rows_);
  return {first, last};
}

void SessionTableView::layoutRows(bool reconfigure) {
  const auto [first, last] = visibleRows();
  const int needed = last - first;
  const int top = verticalScrollBar()->value();
  const int width = viewport()->width();

  // Free the widgets of rows that left the view.
  for (Slot& s : cells_)
    if (s.row < first || s.row >= last) s.row = -1;
  for (int row = first; row < last; ++row) {
    auto it = std::find_if(cells_.begin(), cells_.end(), [row](const Slot& s) { return s.row == row; });
    bool fresh = false;
    if (it == cells_.end()) {
      it = std::find_if(cells_.begin(), cells_.end(), [](const Slot& s) { return s.row < 0; });
      if (it == cells_.end()) {
        if (static_cast<int>(cells_.size()) >= needed || !addCell()) break;
        it = cells_.end() - 1;
      }
      it->row = row;
      fresh = true;
    }
    if ((fresh || reconfigure) && configureCell) configureCell(it->cell, row);
    it->cell->setGeometry(0, row * pitch() - top, width, rowHeight_);
    it->cell->show();
  }
  for (Slot& s : cells_)
    if (s.row < 0) s.cell->hide();
}

QWidget* SessionTableView::cellAt(int row) const {
  // Unused slots carry -1, so without the check on row, asking for -1 would return a hidden
  // widget.
  for (const Slot& s : cells_)
    if (s.row == row && row >= 0) return s.cell;
  return nullptr;
}

void SessionTableView::scrollToRow(int row) {
  // The bar limits the value to its range, so the last rows may end up below the top edge.
  verticalScrollBar()->setValue(std::clamp(row, 0, std::max(0, rows_ - 1)) * pitch());
}

void SessionTableView::scrollContentsBy(int, int) { layoutRows(false); }

void SessionTableView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBar();
  layoutRows(false);
}

bool SessionTableView::viewportEvent(QEvent* event) {
  // The viewport's own size changes (a scroll bar comes or goes) move the
  // rows as well.
  if (event->type() == QEvent::Resize) {
    updateScrollBar();
    layoutRows(false);
  }
  return QAbstractScrollArea::viewportEvent(event);
}

QSize SessionTableView::sizeHint() const { return {320, rowHeight_ * 4}; }

}  // namespace qm
