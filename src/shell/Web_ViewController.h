#pragma once
// The web page screen: one of the help site's two documents, the FAQ or the
// help ("Info") page, in the device's preferred language when the site has
// that page and in English otherwise; or, when the opener names an address
// (the store page), exactly that page.
//
// The opener sets the property "pagetitle" ("FAQ", "Info" or their
// localized texts) or "pageAddress" before the screen loads. On load the
// screen shows the English page at once (for those two titles), asks the
// help site with a HEAD request whether the page of the device's language
// exists, and then loads that page or the English one.
//
// Links that leave the site of the page are handed to the desktop's
// browser. Without a web engine the screen says that the page cannot be
// shown here and offers to open it in the desktop's browser.
#include <QUrl>
#include <functional>
#include <memory>

#include "ui/Screen.h"
#include "ui/WebView.h"

namespace Ui {
class Web_ViewController;
}

namespace qm {

class Web_ViewController : public Screen {
  Q_OBJECT
  Q_PROPERTY(QString pagetitle READ pagetitle WRITE setPagetitle)
  Q_PROPERTY(QUrl pageAddress READ pageAddress WRITE setPageAddress)
 public:
  Web_ViewController(AppContext& ctx, WebViewProvider provider, QWidget* parent = nullptr);
  ~Web_ViewController() override;

  QString pagetitle() const { return pagetitle_; }
  void setPagetitle(const QString& title);
  // An address to show as it is, instead of a help page.
  QUrl pageAddress() const { return pageAddress_; }
  void setPageAddress(const QUrl& address) { pageAddress_ = address; }
  // Where the device's preferred languages come from (most preferred
  // first); by default the system's user-interface languages.
  void setPreferredLanguages(std::function<QStringList()> languages) { preferredLanguages_ = std::move(languages); }

  void viewDidLoad() override;

  // The page is chosen for good (the existence check answered, or an
  // address was given) and its load has ended (or there is no engine).
  bool settled() const { return chosen_ && (!webView_ || lastLoadEnded_); }
  QUrl shownAddress() const { return shownAddress_; }

 public slots:
  void Back_Action();
  // The fallback's button: the page in the desktop's browser.
  void openInBrowser();

 protected:
  // It fills the window with a scrolling view of its own.
  bool scrollsWhenTaller() const override { return false; }

 private:
  void loadHelpPage();
  void existenceChecked(bool reachable);
  void showPage(const QUrl& address);
  bool acceptNavigation(const QUrl& url, bool mainFrame);

  std::unique_ptr<Ui::Web_ViewController> ui_;
  std::unique_ptr<WebView> webView_;
  QString pagetitle_;
  QUrl pageAddress_;
  std::function<QStringList()> preferredLanguages_;
  // The one slot that the load steps and the existence check share.
  QString chosenAddress_;
  // The address last given to the web view (or offered to the browser).
  QUrl shownAddress_;
  // The origin that links may stay on: the help site's, or the named
  // address's.
  QUrl site_;
  bool chosen_ = false;
  bool lastLoadEnded_ = false;
};

}  // namespace qm
