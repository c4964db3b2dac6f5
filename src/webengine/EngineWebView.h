#pragma once
// The web view of the application on Qt WebEngine (Chromium): one page in
// an off-the-record profile of its own (nothing is kept on disk), a load
// time-out on the application's scheduler, and the screen's say over every
// navigation the page starts.
#include <QPointer>
#include <QWebEnginePage>

#include "platform/Scheduler.h"
#include "ui/WebView.h"

class QWebEngineProfile;
class QWebEngineView;

namespace qm {

// The page: asks the view's owner before following what the page starts.
class EngineWebPage final : public QWebEnginePage {
  Q_OBJECT
 public:
  EngineWebPage(QWebEngineProfile* profile, QObject* parent);

  std::function<bool(const QUrl& url, bool mainFrame)> navigationRequested;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

class EngineWebView final : public WebView {
 public:
  EngineWebView(QWidget* parent, Scheduler& scheduler);
  ~EngineWebView() override;
  EngineWebView(const EngineWebView&) = delete;
  EngineWebView& operator=(const EngineWebView&) = delete;

  QWidget* widget() override;
  void load(const QUrl& url, std::chrono::milliseconds timeout) override;
  QUrl url() const override;
  QString title() const override;
  void setBackgroundColor(const QColor& color) override;
  void setHandlers(Handlers handlers) override;

 private:
  void armTimeout();

  Scheduler& scheduler_;
  QWebEngineProfile* profile_;  // outlives the page, so deleted last
  QPointer<QWebEngineView> view_;
  EngineWebPage* page_;
  Handlers handlers_;
  std::chrono::milliseconds timeout_{0};
  ScopedTimer timeoutTimer_;
};

}  // namespace qm
