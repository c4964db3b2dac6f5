#include "ui/TableView.h"

#include <QScrollBar>

namespace qm {

TableView::TableView(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("tableContent"));
  rows_ = new QVBoxLayout(content_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(12);
  rows_->addStretch(1);
  setWidget(content_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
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
  const QSize content = content_->sizeHint();
  return {content.width(), qMax(0, content.height())};
}

QSize TableView::minimumSizeHint() const { return {0, 0}; }

}  // namespace qm
