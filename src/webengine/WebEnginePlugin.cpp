// The web engine plugin: the application loads it when a screen first asks
// for a web view (gui/WebEngineLoader), so that start-up and memory do not
// pay for Chromium.
#include <QObject>

#include "ui/WebView.h"
#include "webengine/EngineWebView.h"

namespace qm {

class WebEnginePlugin final : public QObject, public WebViewFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QM_WEBVIEW_FACTORY_IID)
  Q_INTERFACES(qm::WebViewFactory)
 public:
  WebView* createWebView(QWidget* parent, Scheduler& scheduler) override {
    return new EngineWebView(parent, scheduler);
  }
};

}  // namespace qm

#include "WebEnginePlugin.moc"
