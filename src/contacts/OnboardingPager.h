#pragma once
// A full-screen pager of onboarding pages with an overlay that carries a
// page indicator, a continue button and a skip button. A drag moves between
// pages; on release it settles on the nearest page. It covers its parent
// and follows its size.
#include <QColor>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/Overlay.h"

class QLabel;
class QPushButton;

namespace qm {

class OnboardingPager : public Overlay {
  Q_OBJECT
 public:
  struct DataSource {
    std::function<int()> pageCount;
    std::function<QWidget*(int index, QWidget* parent)> pageView;
    std::function<QColor(int index)> backgroundColor;
  };

  OnboardingPager(QWidget* parent, DataSource dataSource);

  // Called on every change of the scroll position (in pages).
  std::function<void(double position)> onPositionChanged;

  void goToPage(int index, bool animated);
  // Moves the pages to `position` (a drag in progress does this).
  void setPosition(double position);
  double position() const { return position_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  QWidget* page(int index) const;

  // The overlay.
  QLabel* pageIndicator() const { return indicator_; }
  QPushButton* continueButton() const { return continue_; }
  QPushButton* skipButton() const { return skip_; }
  void setCurrentIndicatorPage(int page);
  int currentIndicatorPage() const { return indicatorPage_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void layoutPages();

  DataSource source_;
  std::vector<QWidget*> pages_;
  double position_ = 0;
  QLabel* indicator_;
  QPushButton* continue_;
  QPushButton* skip_;
  int indicatorPage_ = 0;
  bool dragging_ = false;
  double dragStartX_ = 0;
  double dragStartPosition_ = 0;
};

}  // namespace qm
