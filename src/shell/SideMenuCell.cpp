/*
 * Turns mouse and key input on a row into one signal, `chosen`, carrying the number last given to
 * `configure`. The table can hand a used cell back for another row, so `configure` replaces
 * everything that depends on the row.
 */
#include "shell/SideMenuCell.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "base/Localization.h"
#include "ui/AccessibleRoles.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui_SideMenuCell.h"

namespace qm {

SideMenuCell::SideMenuCell(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::SideMenuCell>()) {
  ui_->setupUi(this);
  setFixedHeight(kHeight);
  setFocusPolicy(Qt::StrongFocus);
  exposeAsListRow(this);
  setAttribute(Qt::WA_StyledBackground, true);
  setCursor(Qt::PointingHandCursor);
}

SideMenuCell::~SideMenuCell() = default;

QLabel* SideMenuCell::titleLabel() const { return ui_->titleLabel; }

void SideMenuCell::configure(const SideMenuModel& row, int index) {
  index_ = index;
  iconName_ = row.icon;
  setObjectName(QStringLiteral("SideMenuCell_%1").arg(index));
  const QString title = Tr::L(row.title);
  ui_->titleLabel->setText(title);
  setAccessibleName(title);
  ui_->iconImageView->setPixmap(tintedImage(row.icon, QSize(22, 22), Theme::color(u"menuGreen")));
}

void SideMenuCell::setSelected(bool selected) {
  selected_ = selected;
  // Only the accessible description changes, so no repaint is asked for.
  setAccessibleDescription(selected ? Tr::L("Selected") : QString());
}

void SideMenuCell::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QWidget::mousePressEvent(event);
}

void SideMenuCell::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs press and release on this row: in a row 44 high, a release at y = 50 chooses
  // nothing.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit chosen(index_);
}

void SideMenuCell::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      emit chosen(index_);
      return;
    case Qt::Key_Down:
      // QWidget passes the request up through its parents, which lets the menu's
      // focusNextPrevChild keep the focus inside the menu.
      focusNextChild();
      return;
    case Qt::Key_Up:
      focusPreviousChild();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// A QWidget subclass has to draw PE_Widget itself, or the style sheet's background does not
// appear.
void SideMenuCell::paintEvent(QPaintEvent*) {
  QStyleOption option;
  option.initFrom(this);
  QPainter p(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
}

}  // namespace qm
