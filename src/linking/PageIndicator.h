#pragma once
// A row of dots, one per page, the current one filled: the page indicator
// under a sideways scrolling picture guide. A click on a dot asks for its
// page.
#include <QWidget>

namespace qm {

class PageIndicator final : public QWidget {
  Q_OBJECT
 public:
  explicit PageIndicator(QWidget* parent = nullptr);

  int numberOfPages() const { return count_; }
  void setNumberOfPages(int count);
  int currentPage() const { return current_; }
  // Out-of-range pages are clamped to the first or last.
  void setCurrentPage(int page);

  QSize sizeHint() const override;

 signals:
  // The user clicked the dot of `page`.
  void pageClicked(int page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int count_ = 0;
  int current_ = 0;
};

}  // namespace qm
