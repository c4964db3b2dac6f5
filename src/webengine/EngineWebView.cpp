#include "webengine/EngineWebView.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace qm {

EngineWebPage::EngineWebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

bool EngineWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  switch (type) {
    // What the application loads itself, and where the server sends it.
    case NavigationTypeTyped:
    case NavigationTypeReload:
    case NavigationTypeBackForward:
    case NavigationTypeRedirect:
      return true;
    // What the page starts: links, forms, scripts.
    case NavigationTypeLinkClicked:
    case NavigationTypeFormSubmitted:
    case NavigationTypeOther:
      break;
  }
  return !navigationRequested || navigationRequested(url, isMainFrame);
}

EngineWebView::EngineWebView(QWidget* parent, Scheduler& scheduler)
    : scheduler_(scheduler),
      // A profile without a storage name is off the record.
      profile_(new QWebEngineProfile()),
      view_(new QWebEngineView(parent)),
      page_(new EngineWebPage(profile_, view_)) {
  view_->setPage(page_);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  page_->navigationRequested = [this](const QUrl& url, bool mainFrame) {
    return !handlers_.navigationRequested || handlers_.navigationRequested(url, mainFrame);
  };
  // A link that asks for a window of its own: the same question as any
  // link; what stays opens in this view. Windows that scripts open without
  // the user's click are dropped.
  QObject::connect(page_, &QWebEnginePage::newWindowRequested, view_, [this](QWebEngineNewWindowRequest& request) {
    if (!request.isUserInitiated()) return;
    const QUrl url = request.requestedUrl();
    if (handlers_.navigationRequested && !handlers_.navigationRequested(url, true)) return;
    load(url, timeout_);
  });
  QObject::connect(page_, &QWebEnginePage::loadProgress, view_, [this](int) {
    if (timeoutTimer_.isActive()) armTimeout();
  });
  QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this](bool ok) {
    timeoutTimer_.stop();
    if (handlers_.loadFinished) handlers_.loadFinished(ok);
  });
  QObject::connect(page_, &QWebEnginePage::titleChanged, view_, [this](const QString& title) {
    if (handlers_.titleChanged) handlers_.titleChanged(title);
  });
}

EngineWebView::~EngineWebView() {
  handlers_ = {};
  timeoutTimer_.stop();
  // The page (a child of the view) goes before its profile.
  delete view_.data();
  delete profile_;
}

QWidget* EngineWebView::widget() { return view_; }

void EngineWebView::load(const QUrl& url, std::chrono::milliseconds timeout) {
  timeout_ = timeout;
  view_->load(url);
  armTimeout();
}

void EngineWebView::armTimeout() {
  if (timeout_.count() <= 0) {
    timeoutTimer_.stop();
    return;
  }
  // No progress for the whole time-out stops the load; it then finishes
  // as failed.
  timeoutTimer_.start(scheduler_, std::chrono::duration<double>(timeout_).count(), false, [this] {
    if (view_) view_->stop();
  });
}

QUrl EngineWebView::url() const { return page_->url(); }

QString EngineWebView::title() const { return page_->title(); }

void EngineWebView::setBackgroundColor(const QColor& color) {
  page_->setBackgroundColor(color);
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Window, color);
  view_->setPalette(palette);
  view_->setAutoFillBackground(true);
}

void EngineWebView::setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

}  // namespace qm
