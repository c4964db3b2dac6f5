/*
 * Lays pages side by side and slides them by a single number, the position, counted in pages, so a
 * fraction lies between two pages. Drags and goToPage() both go through setPosition(), which
 * clamps the number, moves the pages, repaints the background and then calls onPositionChanged.
 * The highlighted dot does not follow the position by itself: it changes through
 * setCurrentIndicatorPage(), which the owner has to call.
 */
#include "contacts/OnboardingPager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "ui/Theme.h"

namespace qm {

OnboardingPager::OnboardingPager(QWidget* parent, DataSource dataSource)
    : Overlay(parent), source_(std::move(dataSource)) {
  setObjectName(QStringLiteral("onboardingPager"));
  const int n = source_.pageCount ? source_.pageCount() : 0;
  for (int i = 0; i < n; ++i) {
    QWidget* p = source_.pageView ? source_.pageView(i, this) : new QWidget(this);
    p->setParent(this);
    // Presses on a page must fall through to the pager, whose mouse handlers do the dragging.
    p->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    pages_.push_back(p);
  }
  indicator_ = new QLabel(this);
  indicator_->setObjectName(QStringLiteral("pageIndicator"));
  indicator_->setAlignment(Qt::AlignCenter);
  indicator_->setTextFormat(Qt::RichText);
  continue_ = new QPushButton(this);
  continue_->setObjectName(QStringLiteral("continueButton"));
  continue_->setCursor(Qt::PointingHandCursor);
  skip_ = new QPushButton(this);
  skip_->setObjectName(QStringLiteral("skipButton"));
  skip_->setFlat(true);
  setCurrentIndicatorPage(0);
  // Needs the indicator and both buttons to exist, since it places them along with the pages.
  layoutPages();
  // The pages cover the home screen: the keyboard stays on them (Tab goes
  // between Continue and Skip, Space presses the one in focus).
  setTakesKeyboard(true);
}

QWidget* OnboardingPager::page(int index) const {
  return index >= 0 && index < pageCount() ? pages_[std::size_t(index)] : nullptr;
}

void OnboardingPager::setCurrentIndicatorPage(int page) {
  indicatorPage_ = page;
  const QString current = Theme::color(u"accent").name();
  const QString other = Theme::color(u"textMuted").name();
  QString dots;
  for (int i = 0; i < pageCount(); ++i)
    dots += QStringLiteral("<span style='color:%1'>&#9679;</span> ").arg(i == page ? current : other);
  indicator_->setText(dots.trimmed());
}

void OnboardingPager::goToPage(int index, bool) {
  // With no pages the upper bound below would be -1, which std::clamp does not allow.
  if (pageCount() == 0) return;
  setPosition(std::clamp(index, 0, pageCount() - 1));
}

void OnboardingPager::setPosition(double position) {
  const double last = std::max(0, pageCount() - 1);
  position_ = std::clamp(position, 0.0, last);
  layoutPages();
  update();
  if (onPositionChanged) onPositionChanged(position_);
}

// At width 400 and position 0.5, page 0 sits at x = -200 and page 1 at x = 200. As the position
// counts pages, not pixels, a resize keeps the same page in view.
void OnboardingPager::layoutPages() {
  const int w = width(), h = height();
  for (int i = 0; i < pageCount(); ++i)
    pages_[std::size_t(i)]->setGeometry(int(std::lround((i - position_) * w)), 0, w, h);
  const int buttonWidth = std::min(300, w - 48);
  continue_->setGeometry((w - buttonWidth) / 2, h - 110, buttonWidth, 54);
  indicator_->setGeometry(0, h - 150, w, 24);
  skip_->setGeometry(w - 96, 18, 80, 32);
  indicator_->raise();
  continue_->raise();
  skip_->raise();
}

void OnboardingPager::resizeEvent(QResizeEvent*) { layoutPages(); }

void OnboardingPager::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The colour changes halfway between pages: 0.4 still paints page 0's, 0.6 page 1's.
  const int i = int(std::lround(position_));
  p.fillRect(rect(),
             source_.backgroundColor && pageCount() > 0 ? source_.backgroundColor(i) : Theme::color(u"onboardingPage"));
}

void OnboardingPager::mousePressEvent(QMouseEvent* event) {
  dragging_ = true;
  dragStartX_ = event->position().x();
  dragStartPosition_ = position_;
}

void OnboardingPager::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || width() <= 0) return;
  // Measured from the press, not the last move: from position 1, 100 pixels left at width 400
  // gives 1.25, which settles back on 1 at release.
  setPosition(dragStartPosition_ - (event->position().x() - dragStartX_) / width());
}

void OnboardingPager::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  goToPage(int(std::lround(position_)), true);
}

}  // namespace qm
