#include "shell/Web_ViewController.h"

#include <algorithm>

#include <QLocale>
#include <QPointer>
#include <QPushButton>

#include "base/Localization.h"
#include "ui/Drawings.h"
#include "ui/Theme.h"
#include "ui_Web_ViewController.h"

namespace qm {

namespace {

// A page load, and the check whether a page exists, give up after a minute
// without data.
constexpr std::chrono::milliseconds kPageTimeout{60'000};
constexpr int kCheckTimeoutMs = 60'000;

const QString kEnglish = QStringLiteral("en");

// The two titles an opener passes, as they are or localized (the QR screen
// passes them localized). Every step compares both forms, so that a
// localized help title gets the help page too.
bool isHelpTitle(const QString& title) { return title == QLatin1String("Info") || title == Tr::L("Info"); }
bool isFaqTitle(const QString& title) { return title == QLatin1String("FAQ") || title == Tr::L("FAQ"); }

QString faqAddress(const QString& site, const QString& language) {
  return site + QStringLiteral("/faq/Faq_") + language + QStringLiteral(".html");
}
QString helpAddress(const QString& site, const QString& language) {
  return site + QStringLiteral("/help/Help_") + language + QStringLiteral(".html");
}

// "de" from "de-DE": the first two characters of the most preferred
// language. They go into an address, so anything but two lower-case letters
// counts as English.
QString languageCode(const QStringList& preferred) {
  const QString code = preferred.value(0).left(2);
  const bool letters = code.size() == 2 && std::all_of(code.begin(), code.end(), [](QChar c) {
                         return c >= QLatin1Char('a') && c <= QLatin1Char('z');
                       });
  return letters ? code : kEnglish;
}

int defaultPort(const QString& scheme) {
  if (scheme == QLatin1String("https")) return 443;
  if (scheme == QLatin1String("http")) return 80;
  return -1;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() &&
         a.port(defaultPort(a.scheme())) == b.port(defaultPort(b.scheme()));
}

// What a page may send to the desktop: web pages and mail, nothing that
// starts another kind of program.
bool desktopMayOpen(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto");
}

}  // namespace

Web_ViewController::Web_ViewController(AppContext& ctx, WebViewProvider provider, QWidget* parent)
    : Screen(ctx, parent),
      ui_(std::make_unique<Ui::Web_ViewController>()),
      preferredLanguages_([] { return QLocale::system().uiLanguages(); }) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("web")));
  for (QWidget* w : {ui_->headerBar, ui_->webContainer, ui_->fallbackView})
    w->setAttribute(Qt::WA_StyledBackground, true);
  ui_->btn_back->setIcon(QIcon(detailImage(QStringLiteral("detailBack"), ui_->btn_back->iconSize())));
  ui_->btn_back->setAccessibleName(Tr::L("Back"));
  ui_->btn_back->setToolTip(Tr::L("Back"));
  ui_->lbl_fallback->setText(Tr::L("This page cannot be shown here."));
  ui_->btn_openInBrowser->setText(Tr::L("Open in Browser"));
  ui_->btn_openInBrowser->setAccessibleName(Tr::L("Open in Browser"));
  // Nothing to open until a page is chosen.
  ui_->btn_openInBrowser->setEnabled(false);
  for (QPushButton* b : {ui_->btn_back, ui_->btn_openInBrowser}) b->setCursor(Qt::PointingHandCursor);

  if (provider) webView_ = provider(ui_->webContainer, ctx.scheduler);
  if (webView_) {
    QWidget* view = webView_->widget();
    view->setObjectName(QStringLiteral("webView"));
    ui_->fallbackView->hide();
    ui_->webLayout->addWidget(view);
    webView_->setBackgroundColor(Theme::color(u"background"));
    WebView::Handlers handlers;
    handlers.navigationRequested = [this](const QUrl& url, bool mainFrame) { return acceptNavigation(url, mainFrame); };
    handlers.loadFinished = [this](bool) { lastLoadEnded_ = true; };
    webView_->setHandlers(std::move(handlers));
  }

  connect(ui_->btn_back, &QPushButton::clicked, this, &Web_ViewController::Back_Action);
  connect(ui_->btn_openInBrowser, &QPushButton::clicked, this, &Web_ViewController::openInBrowser);
}

// The web view (a child of the screen's container) goes first, with its
// handlers, before any widget it reports to.
Web_ViewController::~Web_ViewController() { webView_.reset(); }

// Openers pass the title as it is ("FAQ") or already localized; the header
// shows it looked up, which leaves a localized title as it is.
void Web_ViewController::setPagetitle(const QString& title) {
  pagetitle_ = title;
  ui_->pagetitle_lbl->setText(Tr::L(title));
}

void Web_ViewController::viewDidLoad() {
  ui_->pagetitle_lbl->setText(Tr::L(pagetitle_));
  if (!pageAddress_.isEmpty()) {
    site_ = pageAddress_;
    chosen_ = true;
    showPage(pageAddress_);
    return;
  }
  loadHelpPage();
}

void Web_ViewController::loadHelpPage() {
  const QString& site = ctx_.config.helpSite;
  site_ = QUrl(site);
  const bool help = isHelpTitle(pagetitle_);
  // First load: the English page of the title at once.
  chosenAddress_ = faqAddress(site, kEnglish);
  if (help) {
    chosenAddress_ = helpAddress(site, kEnglish);
    showPage(QUrl(chosenAddress_));
  } else if (isFaqTitle(pagetitle_)) {
    showPage(QUrl(chosenAddress_));
  }
  // The page of the device's language, if the site has it.
  const QString language = languageCode(preferredLanguages_());
  if (language != kEnglish) chosenAddress_ = help ? helpAddress(site, language) : faqAddress(site, language);

  HttpRequest check;
  check.url = chosenAddress_;
  check.method = "HEAD";
  check.transferTimeoutMs = kCheckTimeoutMs;
  // The answer may come after the screen has gone.
  QPointer<Web_ViewController> self(this);
  ctx_.platform.http.send(check, [self](HttpReply reply) {
    if (self) self->existenceChecked(reply.ok && reply.status == 200);
  });
}

void Web_ViewController::existenceChecked(bool reachable) {
  if (!reachable) {
    const QString& site = ctx_.config.helpSite;
    chosenAddress_ = isHelpTitle(pagetitle_) ? helpAddress(site, kEnglish) : faqAddress(site, kEnglish);
  }
  chosen_ = true;
  showPage(QUrl(chosenAddress_));
}

void Web_ViewController::showPage(const QUrl& address) {
  shownAddress_ = address;
  lastLoadEnded_ = false;
  if (webView_) webView_->load(address, kPageTimeout);
  ui_->btn_openInBrowser->setEnabled(true);
}

bool Web_ViewController::acceptNavigation(const QUrl& url, bool mainFrame) {
  if (sameOrigin(url, site_)) return true;
  // A link off the site opens in the desktop's browser; what a frame inside
  // the page wants elsewhere is dropped.
  if (mainFrame && desktopMayOpen(url)) ctx_.platform.desktop.openUrl(url);
  return false;
}

void Web_ViewController::Back_Action() {
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

void Web_ViewController::openInBrowser() {
  if (!shownAddress_.isEmpty()) ctx_.platform.desktop.openUrl(shownAddress_);
}

}  // namespace qm
