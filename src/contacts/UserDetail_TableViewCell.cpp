#include "contacts/UserDetail_TableViewCell.h"

#include <QLabel>

#include "reports/LogAggregation.h"
#include "ui/ViewStyle.h"
#include "ui_UserDetail_TableViewCell.h"

namespace qm {

UserDetail_TableViewCell::UserDetail_TableViewCell(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::UserDetail_TableViewCell>()) {
  ui_->setupUi(this);
  setObjectName(QString::fromLatin1(reuseIdentifier));
  lbl_date_table = ui_->lbl_date_table;
  lbl_online_table = ui_->lbl_online_table;
  lbl_offline_table = ui_->lbl_offline_table;
  lbl_totaltime_table = ui_->lbl_totaltime_table;
  cellBg_img = ui_->cellBg_img;

  cellBg_img->setStyleSheet(QStringLiteral("QFrame#cellBg_img { background: #1A1F27; }"));
  applyLayoutAttributes(this);
  for (QLabel* label : {lbl_date_table, lbl_online_table, lbl_offline_table, lbl_totaltime_table})
    label->setTextFormat(Qt::PlainText);
  setStyleSheet(QStringLiteral("QLabel { font-size: 14px; }"
                               "QLabel#lbl_online_table { color: #22F837; }"
                               "QLabel#lbl_offline_table { color: #FF6161; }"
                               "QLabel#lbl_totaltime_table { color: #B8C0CC; }"));
}

UserDetail_TableViewCell::~UserDetail_TableViewCell() = default;

void UserDetail_TableViewCell::configure(const Logs& entry) {
  const SessionRowTexts row = sessionRowTexts(entry);
  lbl_date_table->setText(row.date);
  lbl_online_table->setText(row.in);
  lbl_offline_table->setText(row.out);
  lbl_totaltime_table->setText(row.total);
}

}  // namespace qm
