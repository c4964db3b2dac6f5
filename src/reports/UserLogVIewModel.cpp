#include "reports/UserLogVIewModel.h"

#include "base/Localization.h"
#include "service/Endpoints.h"
#include "service/ServiceClient.h"

namespace qm {

QString noLogFoundTitle() { return Tr::L("No Log Found"); }
QString noLogFoundMessage() {
  return Tr::L("Log Will Be Available After process complete and after Contact Come Online");
}

std::shared_ptr<UserLogVIewModel> UserLogVIewModel::create(ServiceClient& client, Clock now) {
  return std::shared_ptr<UserLogVIewModel>(new UserLogVIewModel(client, std::move(now)));
}

UserLogVIewModel::UserLogVIewModel(ServiceClient& client, Clock now)
    : report(now()), client_(client), now_(std::move(now)) {}

void UserLogVIewModel::fetchLogs() {
  const auto view = vc.lock();
  if (!view) return;
  const auto contact = view->contactRecord();
  const ServiceRequest request = Endpoints::logs(contact ? contact->id : std::nullopt);
  // The screen has shown its progress overlay already.
  if (!client_.isNetworkReachable()) {
    view->dismissProgress(0.1);
    view->showAlert(Tr::L("Please check network connection."), QString());
    if (onFetchFailed) onFetchFailed();
    return;
  }
  // The reply's `error` and `message` are not consulted: whatever decodes is
  // used, so the reply goes to the decoder whatever the envelope says.
  client_.sendServiceRequest(request, [self = shared_from_this()](HttpReply reply) { self->handleLogsReply(reply); });
}

void UserLogVIewModel::handleLogsReply(const HttpReply& reply) {
  if (const auto view = vc.lock()) view->dismissProgress(0.1);
  auto decoded = reply.ok ? decodeUserLog(reply.body) : std::nullopt;
  if (!decoded) {
    if (onFetchFailed) onFetchFailed();
    return;
  }
  receiveUserLog(std::move(*decoded));
}

void UserLogVIewModel::receiveUserLog(UserLog reply) {
  logs_.clear();
  arrUserLog_ = std::move(reply);
  dropOpenEntries();
  if (throughHistory) arrUserLog_ = throughHistory(std::move(*arrUserLog_));
  if (arrUserLog_->logs && arrUserLog_->logs->empty()) {
    if (const auto view = vc.lock()) view->showAlert(noLogFoundTitle(), noLogFoundMessage());
    return;
  }
  buildReport();
}

void UserLogVIewModel::showStored(UserLog stored) {
  logs_.clear();
  arrUserLog_ = std::move(stored);
  dropOpenEntries();
  buildReport();
}

void UserLogVIewModel::dropOpenEntries() {
  if (!arrUserLog_ || !arrUserLog_->logs) return;
  logs_.clear();
  qm::dropOpenEntries(*arrUserLog_->logs);
}

void UserLogVIewModel::buildReport() {
  const Date now = now_();
  const DeviceEnv env = DeviceEnv::current();
  const std::vector<Logs>* all = arrUserLog_ && arrUserLog_->logs ? &*arrUserLog_->logs : nullptr;
  ReportContent content = computeReport(report, all, now, env);
  if (report.type == ReportType::weekly) extraBottomOffset_ = 3;
  logs_ = std::move(content.logs);
  chart_ = chartSettings(report.type, content, extraBottomOffset_, env.locale);

  const auto view = vc.lock();
  if (!view) return;
  view->setChartTitle(report.periodTitle());
  view->reloadSessionTable();
  view->setLoginCountText(QString::number(report.loginCount));
  view->setOnlineTimeText(onlineTimeText(report.onlineTime, env.locale));
  view->showChart(chart_);
}

void UserLogVIewModel::selectType(ReportType kind) { report.selectType(kind, now_()); }

void UserLogVIewModel::stepPeriod(bool next) {
  report.stepPeriod(next, now_());
  buildReport();
}

}  // namespace qm
