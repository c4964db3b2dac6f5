#pragma once
// A web page view that a screen drives, behind a seam: the screen asks for
// a view from a provider, puts the view's widget into its layout, loads
// addresses and decides which navigations stay inside. The production views
// come from the web engine plugin (src/webengine/), loaded only when a
// screen first asks; tests hand in recording views. A provider that has no
// engine returns no view, and the screen shows its own fallback.
//
// The seam has no Qt meta-object of its own, so that the application and
// the plugin share nothing but this header.
#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace qm {

class Scheduler;

class WebView {
 public:
  // What the view reports to the screen that owns it. Every member may be
  // left empty.
  struct Handlers {
    // Asked before the view follows a navigation that the page started (a
    // link, a form, a script, a link that asks for a new window); loads the
    // screen asked for and redirects of a load are not asked about. True
    // lets the view follow it; false drops it (the handler may hand the
    // address elsewhere). `mainFrame` is false for a frame inside the page.
    std::function<bool(const QUrl& url, bool mainFrame)> navigationRequested;
    // A load ended: `ok` is false when it failed, was stopped or timed out.
    std::function<void(bool ok)> loadFinished;
    // The document's title changed.
    std::function<void(const QString& title)> titleChanged;
  };

  virtual ~WebView() = default;

  // The widget that shows the page; it belongs to the view and goes with it.
  virtual QWidget* widget() = 0;
  // Loads `url` with the default cache policy; when no data arrives for
  // `timeout`, the load stops and ends as failed.
  virtual void load(const QUrl& url, std::chrono::milliseconds timeout) = 0;
  // The address of the page shown (or being loaded) and its title.
  virtual QUrl url() const = 0;
  virtual QString title() const = 0;
  // The colour shown before and while a page paints.
  virtual void setBackgroundColor(const QColor& color) = 0;
  virtual void setHandlers(Handlers handlers) = 0;
};

// Makes a web view whose widget is a child of `parent`, with `scheduler`
// for its time-outs; null when no engine is available.
using WebViewProvider = std::function<std::unique_ptr<WebView>(QWidget* parent, Scheduler& scheduler)>;

// What the web engine plugin offers. The caller owns the view it returns.
class WebViewFactory {
 public:
  virtual ~WebViewFactory() = default;
  virtual WebView* createWebView(QWidget* parent, Scheduler& scheduler) = 0;
};

}  // namespace qm

#define QM_WEBVIEW_FACTORY_IID "app.quillmark.WebViewFactory/1.0"
Q_DECLARE_INTERFACE(qm::WebViewFactory, QM_WEBVIEW_FACTORY_IID)
