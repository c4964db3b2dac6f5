#include "shell/SideMenuViewController.h"

#include "ui/Overlay.h"

#include <QPointer>

#include "base/Localization.h"
#include "shell/SideMenuCell.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_SideMenuViewController.h"

namespace qm {

SideMenuViewController::SideMenuViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), menu(sideMenuRows()), ui_(std::make_unique<Ui::SideMenuViewController>()) {
  ui_->setupUi(this);
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(Theme::styleSheet("sidemenu"));
  setAccessibleName(Tr::L("Menu"));
}

SideMenuViewController::~SideMenuViewController() { ctx_.notifications.removeObserver(this); }

void SideMenuViewController::showIdentity() {
  QLabel* label = ui_->UUID_Label;
  label->setText(Tr::L("User ID : %1").arg(ctx_.credentials.deviceIdentity()));
  // A screen reader reads the line itself, the identity included.
  label->setAccessibleName(label->text());
}

SideMenuCell* SideMenuViewController::cellAt(int row) const {
  return qobject_cast<SideMenuCell*>(ui_->sideMenuTableView->cellAt(row));
}

void SideMenuViewController::viewDidLoad() {
  Ui::SideMenuViewController& u = *ui_;
  TableView* table = u.sideMenuTableView;
  table->setFrameShape(QFrame::NoFrame);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setRowSpacing(0);
  table->numberOfRows = [this] { return numberOfRows(); };
  table->cellForRow = [this](QWidget* reusable, int row) -> QWidget* {
    auto* cell = qobject_cast<SideMenuCell*>(reusable);
    if (!cell) {
      cell = new SideMenuCell;
      connect(cell, &SideMenuCell::chosen, this, &SideMenuViewController::didSelectRow);
    }
    cell->configure(menu[static_cast<std::size_t>(row)], row);
    cell->setFixedHeight(heightForRow(row));
    cell->setSelected(row == selectedRow_);
    return cell;
  };

  // The first selection comes after the load, as the phone's table does
  // it; it does not tell the delegate, nor undo a row chosen in between.
  QPointer<SideMenuViewController> self(this);
  ctx_.scheduler.post([self] {
    if (self && !self->rowChosen_) self->selectRow(self->defaultHighlightedCell);
  });

  u.footerLabel->setText(Tr::L("Developed by Dunmarrow"));
  u.UUID_Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The identity is made some seconds after the first start (or found in
  // the cloud copy later still): the line follows it.
  showIdentity();
  ctx_.notifications.addObserver(this, NotificationNames::DeviceIdentityChanged,
                                 [this](const Notification&) { showIdentity(); });
  u.headerLable->setText(QStringLiteral("Quillmark"));
  u.logoImageView->setPixmap(imageNamed(QStringLiteral("quillmarkLogo"), QSize(36, 36)));
  u.logoImageView->setAccessibleName(QStringLiteral("Quillmark"));
  setAccessibleScrollName(table, Tr::L("Menu"));
  table->reloadData();
}

void SideMenuViewController::selectRow(int row) {
  selectedRow_ = (row >= 0 && row < numberOfRows()) ? row : -1;
  for (int r = 0; r < numberOfRows(); ++r)
    if (SideMenuCell* cell = cellAt(r)) cell->setSelected(r == selectedRow_);
}

void SideMenuViewController::didSelectRow(int row) {
  rowChosen_ = true;
  selectRow(row);
  if (delegate) delegate->selectedCell(row);
  // "Live Support" and "Rate Us" open something over the app and leave no
  // row chosen; every other row stays chosen until another is.
  if (row == static_cast<int>(SideMenuRow::liveSupport) || row == static_cast<int>(SideMenuRow::rateUs)) selectRow(-1);
}

bool SideMenuViewController::focusNextPrevChild(bool next) {
  if (isVisible() && cycleFocusWithin(this, next)) return true;
  return Screen::focusNextPrevChild(next);
}

void SideMenuViewController::focusSelectedRow() {
  if (SideMenuCell* cell = cellAt(selectedRow_ >= 0 ? selectedRow_ : 0)) cell->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace qm
