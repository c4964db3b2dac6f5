#pragma once
// One row of the session table of the contact detail screen: the day of the
// check-in, the check-in and check-out times, and the session's length as
// the service wrote it. Its look comes from the detail screen's style sheet.
//
// The outlets (lbl_date_table, lbl_online_table, lbl_offline_table,
// lbl_totaltime_table, cellBg_img) stay inside the row; tests find them by
// object name.
#include <QWidget>
#include <memory>

#include "service/Records.h"

namespace Ui {
class UserDetail_TableViewCell;
}

namespace qm {

class UserDetail_TableViewCell : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* reuseIdentifier = "UserDetail_TableViewCell";
  static constexpr int rowHeight = 40;

  explicit UserDetail_TableViewCell(QWidget* parent = nullptr);
  ~UserDetail_TableViewCell() override;

  // Shows one log entry; a missing instant or text leaves its label empty.
  // `now`: where a running session ends (one that starts later lasts nothing).
  void configure(const Logs& entry, Date now);

 private:
  std::unique_ptr<Ui::UserDetail_TableViewCell> ui_;
};

}  // namespace qm
