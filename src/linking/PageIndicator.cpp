/*
 * Draws one dot per page and turns a mouse press on the row into a page request. The press itself
 * changes nothing here: pageClicked goes out, and the accent colour moves only when setCurrentPage
 * is called.
 */
#include "linking/PageIndicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "base/Localization.h"
#include "ui/Theme.h"

namespace qm {

namespace {
constexpr int kDot = 8;
constexpr int kGap = 10;
}  // namespace

PageIndicator::PageIndicator(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void PageIndicator::setNumberOfPages(int count) {
  count_ = std::max(0, count);
  // Clamps the old index to the new count: index 4 becomes 2 when three pages remain.
  setCurrentPage(current_);
  updateGeometry();
}

void PageIndicator::setCurrentPage(int page) {
  current_ = count_ == 0 ? 0 : std::clamp(page, 0, count_ - 1);
  setAccessibleDescription(Tr::L("Page %1 of %2").arg(current_ + 1).arg(count_));
  update();
}

QSize PageIndicator::sizeHint() const { return {count_ * kDot + std::max(0, count_ - 1) * kGap, kDot + 12}; }

void PageIndicator::mousePressEvent(QMouseEvent* event) {
  const int total = count_ * kDot + std::max(0, count_ - 1) * kGap;
  // The row is cut into 18 px cells that begin half a gap before each dot. With three dots (44 px)
  // in a width of 100, a press at 50 gives 50 - 28 + 5 = 27, and 27 / 18 = 1, the second dot.
  const int x = static_cast<int>(event->position().x()) - (width() - total) / 2 + kGap / 2;
  if (x < 0 || count_ == 0) return;
  const int page = x / (kDot + kGap);
  if (page < count_) emit pageClicked(page);
}

void PageIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const int total = count_ * kDot + std::max(0, count_ - 1) * kGap;
  int x = (width() - total) / 2;
  const int y = (height() - kDot) / 2;
  for (int i = 0; i < count_; ++i, x += kDot + kGap) {
    p.setBrush(i == current_ ? Theme::color(u"accent") : Theme::color(u"border"));
    p.drawEllipse(QRect(x, y, kDot, kDot));
  }
}

}  // namespace qm
