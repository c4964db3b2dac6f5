#include "contacts/UserDetail_TableViewCell.h"

#include <QLabel>

#include "base/DeviceEnv.h"
#include "reports/LogAggregation.h"
#include "ui/ViewStyle.h"
#include "ui_UserDetail_TableViewCell.h"

namespace qm {

UserDetail_TableViewCell::UserDetail_TableViewCell(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::UserDetail_TableViewCell>()) {
  ui_->setupUi(this);
  setObjectName(QString::fromLatin1(reuseIdentifier));
  applyLayoutAttributes(this);
  // Dates and the service's duration text are shown as they are, never
  // read as markup.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

UserDetail_TableViewCell::~UserDetail_TableViewCell() = default;

void UserDetail_TableViewCell::configure(const Logs& entry, Date now) {
  const SessionRowTexts row = sessionRowTexts(entry, now, DeviceEnv::current().locale);
  ui_->lbl_date_table->setText(row.date);
  ui_->lbl_online_table->setText(row.in);
  ui_->lbl_offline_table->setText(row.out);
  ui_->lbl_totaltime_table->setText(row.total);
}

}  // namespace qm
