#include "timeline/TimelineModel.h"

#include "reports/LogAggregation.h"
#include "reports/ReportCalendar.h"

namespace qm {

TimelineModel::TimelineModel(HistoryStore* store, std::function<Date()> now, QObject* parent)
    : QObject(parent), store_(store), now_(std::move(now)), day_(now_()) {
  if (store_)
    connect(store_, &HistoryStore::changed, this, [this](std::int64_t id) {
      for (const auto& c : contacts_)
        if (c.id == id) return reload();
    });
}

void TimelineModel::setContacts(std::vector<HistoryStore::Contact> contacts) {
  contacts_ = std::move(contacts);
  if (contacts_.empty() && store_) contacts_ = store_->contacts();
  reload();
}

void TimelineModel::showDay(Date t) {
  day_ = t;
  reload();
}

void TimelineModel::stepDay(bool next) {
  ReportCalendars cals(DeviceEnv::current());
  const auto moved = cals.valid() ? addToDate(*cals.device, toUDate(day_), UCAL_DATE, next ? 1 : -1) : std::nullopt;
  day_ = moved ? fromUDate(*moved) : now_();
  reload();
}

bool TimelineModel::isToday() const {
  const Date now = now_();
  return now >= dayStart_ && now < dayEnd_;
}

void TimelineModel::reload() {
  const Date now = now_();
  const DeviceEnv env = DeviceEnv::current();
  rows_.clear();
  if (const auto bounds = localDayBounds(day_, env)) {
    dayStart_ = bounds->first;
    dayEnd_ = bounds->second;
  }
  for (const HistoryStore::Contact& c : contacts_) {
    // The sessions that touch the day, and those checked in that day (the
    // figures): the query covers both.
    std::vector<Logs> sessions =
        store_ ? store_->sessionsOverlapping(c.id, dayStart_, dayEnd_, now) : std::vector<Logs>{};
    rows_.push_back({c.id, c.name, dayTimeline(sessions, day_, now, env)});
  }
  emit changed();
}

}  // namespace qm
