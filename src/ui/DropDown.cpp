#include "ui/DropDown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <utility>

#include "ui/Theme.h"
#include "ui/ViewStyle.h"

namespace qm {

DropDown::DropDown(QWidget* anchor) : QWidget(anchor->window()), anchor_(anchor), list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("dropDown"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(Theme::styleSheet(QStringLiteral("dropdown")));
  list_->setObjectName(QStringLiteral("dropDownList"));
  // Named after its button, scroll bars included (each is a control).
  setAccessibleScrollName(list_, anchor->accessibleName().isEmpty() ? anchor->objectName() : anchor->accessibleName());
  list_->setUniformItemSizes(true);
  list_->setWordWrap(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(list_->row(item)); });
  list_->installEventFilter(this);
  // The list goes with its anchor (a screen may outlive none of its
  // buttons, but the window outlives the screen).
  connect(anchor, &QObject::destroyed, this, [this] {
    close();
    deleteLater();
  });
  // A list whose button goes out of sight (its screen covered or left)
  // closes with it rather than stay over what comes next.
  anchor->installEventFilter(this);
  QWidget::hide();
}

DropDown::~DropDown() { qApp->removeEventFilter(this); }

void DropDown::setAnchor(QWidget* anchor) {
  if (!anchor || anchor == anchor_) return;
  close();
  if (anchor_) anchor_->removeEventFilter(this);
  anchor_ = anchor;
  anchor->installEventFilter(this);
  setAccessibleScrollName(list_, anchor->accessibleName().isEmpty() ? anchor->objectName() : anchor->accessibleName());
}

void DropDown::setDataSource(const QStringList& items) {
  items_ = items;
  list_->clear();
  for (const QString& text : items) {
    auto* item = new QListWidgetItem(text, list_);
    item->setSizeHint(QSize(0, cellHeight_));
    item->setData(Qt::AccessibleTextRole, text);
  }
}

void DropDown::setCellHeight(int height) {
  cellHeight_ = height;
  for (int i = 0; i < list_->count(); ++i) list_->item(i)->setSizeHint(QSize(0, cellHeight_));
}

void DropDown::place() {
  QWidget* window = parentWidget();
  if (!anchor_ || !window) return;
  const QPoint top = anchor_->mapTo(window, QPoint(0, topOffset()));
  const int rows = static_cast<int>(items_.size());
  const int frame = 2 * list_->frameWidth();
  const int wanted = rows * cellHeight_ + frame;
  const int room = std::max(cellHeight_ + frame, window->height() - top.y());
  setGeometry(top.x(), top.y(), anchor_->width(), std::min(wanted, room));
}

void DropDown::open() {
  if (isOpen()) return;
  place();
  QWidget::show();
  raise();
  if (list_->count() > 0 && !list_->currentIndex().isValid()) list_->setCurrentRow(0);
  focusBefore_ = window()->focusWidget();
  if (!focusBefore_ || isAncestorOf(focusBefore_)) focusBefore_ = anchor_.data();
  list_->setFocus(Qt::PopupFocusReason);
  qApp->installEventFilter(this);
}

void DropDown::close() {
  qApp->removeEventFilter(this);
  // The keyboard goes back to where it was (the list's button), before Qt
  // would pass it on to whatever follows the list in the window.
  QWidget* focus = window()->focusWidget();
  QPointer<QWidget> before = std::exchange(focusBefore_, nullptr);
  if (focus && isAncestorOf(focus) && before && before->isVisible() && before->isEnabled())
    before->setFocus(Qt::PopupFocusReason);
  QWidget::hide();
}

int DropDown::currentRow() const { return list_->currentRow(); }

void DropDown::choose(int row) {
  if (!isOpen() || row < 0 || row >= items_.size()) return;
  close();
  const QString item = items_.at(row);
  if (selectionAction_) selectionAction_(row, item);
}

bool DropDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == anchor_ && event->type() == QEvent::Hide) close();
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Escape:
        close();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        choose(list_->currentRow());
        return true;
      default:
        break;
    }
  }
  if (event->type() == QEvent::MouseButtonPress && isOpen()) {
    // A press anywhere outside the list closes it; one on the anchor is
    // left to the anchor, whose action opens the list (it stays open).
    auto* w = qobject_cast<QWidget*>(watched);
    const bool inside = w && (w == this || isAncestorOf(w));
    const bool onAnchor = w && anchor_ && (w == anchor_ || anchor_->isAncestorOf(w));
    if (w && !inside && !onAnchor) close();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qm
