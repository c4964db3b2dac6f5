#pragma once
// The log report of one contact detail screen: fetches the contact's online
// sessions once, then rebuilds the report (period entries, totals, chart)
// for each period chosen, from the entries already held.
//
// Ownership and lifetime:
//  - The screen owns the view model through a std::shared_ptr (make it with
//    create()). A request in flight holds the view model too, so a reply that
//    arrives after the screen has gone is still decoded and stored.
//  - The view model holds the screen (`vc`) weakly: every screen update is
//    skipped once the screen is gone. A QWidget screen that implements
//    UserLogView hands out a reference that expires with it, e.g. a member
//        std::shared_ptr<UserLogView> viewRef_{this, [](UserLogView*) {}};
//    (a no-op deleter: it owns nothing) and `viewModel->vc = viewRef_;`.
// Everything runs on the main thread.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "reports/LogAggregation.h"
#include "reports/Report.h"
#include "service/Records.h"

namespace qm {

class ServiceClient;
struct HttpReply;

// The alert shown when the service holds no session of the contact yet.
QString noLogFoundTitle();
QString noLogFoundMessage();

// What the contact detail screen offers the log report.
class UserLogView {
 public:
  virtual ~UserLogView() = default;

  virtual void dismissProgress(double afterSeconds) = 0;
  virtual void showAlert(const QString& title, const QString& message) = 0;
  // The contact shown (its `id` is sent with the request).
  virtual std::optional<userList_Model> contactRecord() const = 0;

  virtual void setChartTitle(const QString& text) = 0;
  // `logs` of the view model changed: the session table reloads its rows.
  virtual void reloadSessionTable() = 0;
  virtual void setLoginCountText(const QString& text) = 0;
  virtual void setOnlineTimeText(const QString& text) = 0;
  virtual void showChart(const BarChartSettings& chart) = 0;
};

class UserLogVIewModel : public std::enable_shared_from_this<UserLogVIewModel> {
 public:
  using Clock = std::function<Date()>;

  // `client` must outlive every request; `now` is the wall clock.
  static std::shared_ptr<UserLogVIewModel> create(ServiceClient& client, Clock now);

  std::weak_ptr<UserLogView> vc;
  Report report;

  // The last decoded reply, open entries dropped.
  const std::optional<UserLog>& arrUserLog() const { return arrUserLog_; }
  // The entries of the period shown, in reply order (the session table's
  // rows); they point into arrUserLog() and are rebuilt with the report.
  const PeriodLogs& logs() const { return logs_; }

  // POST "logs" for the screen's contact; a reply that decodes goes to
  // receiveUserLog(). Sends nothing once the screen is gone.
  void fetchLogs();

  // Stores a decoded reply and drops its open entries; then shows "No Log
  // Found" for an empty list, or builds the report.
  void receiveUserLog(UserLog reply);

  // Keeps an entry when it has a check-out or is the first of the list (the
  // session that may still be running).
  void dropOpenEntries();

  // Recomputes `logs`, the totals and the chart for `report` and shows them.
  void buildReport();

  // A period of `kind` around now (the period buttons call buildReport()
  // next).
  void selectType(ReportType kind);

  // One period forward (`next`) or back, then buildReport().
  void stepPeriod(bool next);

  // A local history, when one is kept: a decoded reply (open entries
  // dropped) goes through `throughHistory` and what it returns is held and
  // shown; `onFetchFailed` hears of a fetch that brought nothing (no
  // network, a transport failure, a body that does not decode).
  std::function<UserLog(UserLog reply)> throughHistory;
  std::function<void()> onFetchFailed;
  // Sessions held before any reply (the stored history): held and shown
  // without the alert of an empty list.
  void showStored(UserLog stored);

  // What the chart is told for the last report built (kept for the screen
  // and for tests).
  const BarChartSettings& chart() const { return chart_; }

 private:
  UserLogVIewModel(ServiceClient& client, Clock now);
  void handleLogsReply(const HttpReply& reply);

  ServiceClient& client_;
  Clock now_;
  std::optional<UserLog> arrUserLog_;
  PeriodLogs logs_;
  double extraBottomOffset_ = 0;
  BarChartSettings chart_;
};

}  // namespace qm
