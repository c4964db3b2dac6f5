#pragma once
// What the day's timeline shows, without widgets: every watched contact's
// sessions of one local day from the local history, with the day's figures,
// rebuilt when the day changes and when the history of a contact shown
// changes (a presence push, a merged reply).
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "history/HistoryStore.h"
#include "reports/DayTimeline.h"

namespace qm {

class TimelineModel : public QObject {
  Q_OBJECT
 public:
  struct Row {
    std::int64_t contactId = 0;
    QString name;
    DayTimeline day;
  };

  TimelineModel(HistoryStore* store, std::function<Date()> now, QObject* parent = nullptr);

  // The contacts shown, in this order (the contact list's); without them the
  // contacts the history knows.
  void setContacts(std::vector<HistoryStore::Contact> contacts);
  // Shows the local day of `t`.
  void showDay(Date t);
  // One day forward (`next`) or back, with the device calendar's arithmetic.
  void stepDay(bool next);
  // Rebuilds from the history and the clock (a running session grows).
  void reload();

  Date day() const { return day_; }
  bool isToday() const;
  const std::vector<Row>& rows() const { return rows_; }
  // The day's bounds (the same for every row).
  Date dayStart() const { return dayStart_; }
  Date dayEnd() const { return dayEnd_; }

 signals:
  void changed();

 private:
  QPointer<HistoryStore> store_;
  std::function<Date()> now_;
  std::vector<HistoryStore::Contact> contacts_;
  Date day_{};
  Date dayStart_{};
  Date dayEnd_{};
  std::vector<Row> rows_;
};

}  // namespace qm
