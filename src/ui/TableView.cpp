#include "ui/TableView.h"

#include <QApplication>
#include <QScrollBar>

#include "ui/FocusRing.h"
#include "ui/Screen.h"

namespace qm {

TableView::TableView(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("tableContent"));
  rows_ = new QVBoxLayout(content_);
  // Room for the focus ring around a row at the list's edges.
  rows_->setContentsMargins(FocusRing::kOutset, FocusRing::kOutset, FocusRing::kOutset, FocusRing::kOutset);
  rows_->setSpacing(12);
  rows_->addStretch(1);
  setWidget(content_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // The rows take the keyboard, not the list around them: Tab goes from
  // row to row (and through each row's buttons) and scrolls to the one it
  // reaches.
  setFocusPolicy(Qt::NoFocus);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && content_->isAncestorOf(now)) ensureWidgetVisible(now, 0, FocusRing::kOutset);
  });
}

// Rows are made when the data comes, after the controls around the list,
// so they would come last in the window's Tab order; they are put back
// where the list stands, after the control before it.
void TableView::placeRowsInTabOrder() {
  // Each row and then its own controls, in the order they were made (the
  // row's layout order); only the rows' widgets are looked at, not the
  // window's whole chain once per row.
  const auto takesTab = [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
  std::vector<QWidget*> order;
  for (QWidget* cell : cells_) {
    if (takesTab(cell)) order.push_back(cell);
    for (QWidget* w : cell->findChildren<QWidget*>())
      if (takesTab(w)) order.push_back(w);
  }
  if (order.empty()) return;
  QWidget* scope = parentWidget();
  while (scope && !qobject_cast<Screen*>(scope) && !scope->isWindow()) scope = scope->parentWidget();
  if (!scope) return;
  QWidget* before = previousInFocusChain();
  while (before != this && before != window() &&
         (isAncestorOf(before) || !scope->isAncestorOf(before) || !(before->focusPolicy() & Qt::TabFocus) ||
          !before->isVisibleTo(scope)))
    before = before->previousInFocusChain();
  if (before == this || before == window()) return;
  for (QWidget* w : order) {
    QWidget::setTabOrder(before, w);
    before = w;
  }
}

void TableView::setRowSpacing(int spacing) { rows_->setSpacing(spacing); }

void TableView::reloadData() {
  ++reloads_;
  const int n = numberOfRows ? qMax(0, numberOfRows()) : 0;
  for (int row = 0; row < n; ++row) {
    QWidget* reusable = row < rowCount() ? cells_[row] : nullptr;
    QWidget* cell = cellForRow ? cellForRow(reusable, row) : nullptr;
    if (cell) place(row, cell);
  }
  while (rowCount() > n) {
    QWidget* extra = cells_.back();
    cells_.pop_back();
    rows_->removeWidget(extra);
    extra->hide();
    extra->deleteLater();
  }
  content_->adjustSize();
  updateGeometry();
  placeRowsInTabOrder();
}

void TableView::reloadRow(int row) {
  if (row < 0 || row >= rowCount() || !cellForRow) return;
  ++rowReloads_;
  if (QWidget* cell = cellForRow(cells_[row], row)) place(row, cell);
}

void TableView::place(int row, QWidget* cell) {
  QWidget* reusable = row < rowCount() ? cells_[row] : nullptr;
  if (reusable && cell != reusable) {
    rows_->removeWidget(reusable);
    reusable->deleteLater();
    cells_[row] = cell;
    rows_->insertWidget(row, cell);
  } else if (!reusable) {
    cells_.push_back(cell);
    rows_->insertWidget(row, cell);
  }
  cell->show();
}

QWidget* TableView::cellAt(int row) const { return row >= 0 && row < rowCount() ? cells_[row] : nullptr; }

QSize TableView::sizeHint() const {
  // With the Maximum vertical policy this height is also the limit, while the zero minimum lets
  // the view shrink and scroll.
  const QSize content = content_->sizeHint();
  return {content.width(), qMax(0, content.height())};
}

QSize TableView::minimumSizeHint() const { return {0, 0}; }

}  // namespace qm
