// The web page screen with a recording web view: which pages it loads and
// in which order, the existence check it sends, where links that leave the
// site go, the store page, and the fallback without a web engine.
#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "shell/Web_ViewController.h"
#include "support/Accessibility.h"
#include "support/CaseNames.h"
#include "support/Fakes.h"
#include "ui/Theme.h"

namespace qm {
namespace {

using std::chrono::milliseconds;

// Both the configured help site and the root of the expected addresses. It has to stay above
// kFaqEn and its neighbours, which call page() during static initialisation, and that runs from
// top to bottom within a file.
const QString kSite = QStringLiteral("https://help.example");
QString page(const char* path) { return kSite + QLatin1String(path); }

// What the screen asks of its web views, kept by the test (it outlives the
// views).
struct WebViewLog {
  // In call order and with repeats kept, so loading the same page twice gives two entries.
  std::vector<std::pair<QUrl, milliseconds>> loads;
  // Whatever the screen installed last. Tests call navigationRequested on it themselves, playing
  // the part of an engine that is about to follow a link.
  WebView::Handlers handlers;
  QColor background;

  QStringList addresses() const {
    QStringList out;
    for (const auto& load : loads) out << load.first.toString();
    return out;
  }
};

class RecordingWebView final : public WebView {
 public:
  RecordingWebView(QWidget* parent, WebViewLog& log) : widget_(new QWidget(parent)), log_(log) {}
  // The parent may have deleted the widget already, since Qt parents own their children. The
  // QPointer is null then, and deleting null does nothing, so the widget is freed exactly once
  // whichever side goes first.
  ~RecordingWebView() override { delete widget_.data(); }

  QWidget* widget() override { return widget_; }
  void load(const QUrl& url, milliseconds timeout) override {
    url_ = url;
    log_.loads.emplace_back(url, timeout);
  }
  // The address last passed to load(); no navigation happens here, so redirects and followed links
  // never change it.
  QUrl url() const override { return url_; }
  QString title() const override { return {}; }
  void setBackgroundColor(const QColor& color) override { log_.background = color; }
  void setHandlers(Handlers handlers) override { log_.handlers = std::move(handlers); }

 private:
  QPointer<QWidget> widget_;
  WebViewLog& log_;
  QUrl url_;
};

DeploymentConfig helpSiteConfig() {
  DeploymentConfig config;
  config.helpSite = kSite;
  return config;
}

class WebScreen : public ::testing::Test {
 protected:
  WebScreen() { app.ctx.navigator = &navigator; }

  // The screen as an opener makes it: the title set as a property, then
  // loaded.
  std::unique_ptr<Web_ViewController> open(const QString& title, const QStringList& languages, bool withEngine = true) {
    // Left empty when there is no engine. An empty provider is how the screen learns that it must
    // show its fallback.
    WebViewProvider provider;
    if (withEngine)
      provider = [this](QWidget* parent, Scheduler&) { return std::make_unique<RecordingWebView>(parent, log); };
    auto screen = std::make_unique<Web_ViewController>(app.ctx, provider);
    // The lambda holds its own copy of the list, so the screen can call it after the caller's
    // temporary has gone.
    screen->setPreferredLanguages([languages] { return languages; });
    screen->setProperty("pagetitle", title);
    screen->resize(390, 844);
    // Comes last because it acts at once: the title decides whether a page loads straight away,
    // and the first language decides which address is checked.
    screen->loadIfNeeded();
    return screen;
  }

  // The count is a non-fatal expectation, as fatal ones need a void function. The null result lets
  // the caller stop with its own ASSERT instead of reading the front of an empty list.
  const HttpRequest* onlyRequest() const {
    EXPECT_EQ(app.platform.http.sent.size(), 1u);
    return app.platform.http.sent.empty() ? nullptr : &app.platform.http.sent.front();
  }

  test::TestApp app{helpSiteConfig()};
  test::FakeNavigator navigator;
  WebViewLog log;
};

// ---------------------------------------------------------------------------
// Which page, in which language

enum class Check { Ok, NotFound, ServerError, Fails };

struct PageCase {
  const char* name;
  QStringList languages;
  QString title;
  QString checked;             // the address of the HEAD request
  Check answer;                // what the site answers to it
  QStringList loadedAtOnce;    // before the answer
  // The whole list, not just what the answer adds: a German FAQ that exists gives {kFaqEn,
  // kFaqDe}, the first entry being the one from loadedAtOnce.
  QStringList loadedInTheEnd;  // after it
};

class WebScreenPages : public WebScreen, public ::testing::WithParamInterface<PageCase> {};

// The fake transport holds the HEAD request until the test answers, which splits each case into a
// before and an after. "Contact" in German with a 404 loads nothing before, then kFaqEn after;
// "FAQ" in German with a 200 loads kFaqEn before and adds kFaqDe after.
TEST_P(WebScreenPages, LoadsTheEnglishPageFirstThenTheLanguagePageIfItExists) {
  const PageCase& c = GetParam();
  auto screen = open(c.title, c.languages);

  EXPECT_EQ(log.addresses(), c.loadedAtOnce);
  const HttpRequest* check = onlyRequest();
  ASSERT_TRUE(check);
  EXPECT_EQ(check->url, c.checked);
  EXPECT_EQ(check->method, QByteArray("HEAD"));
  EXPECT_EQ(check->transferTimeoutMs, 60'000);
  EXPECT_FALSE(check->body.has_value());

  // Only a 200 selects the checked page. A 404, a 500 and a request that never got a reply all end
  // at the English page. The callback runs inside reply() or failNext(), so the loads are complete
  // once the switch is left.
  switch (c.answer) {
    case Check::Ok:
      app.platform.http.reply({}, 200);
      break;
    case Check::NotFound:
      app.platform.http.reply({}, 404);
      break;
    case Check::ServerError:
      app.platform.http.reply({}, 500);
      break;
    case Check::Fails:
      app.platform.http.failNext();
      break;
  }
  // Compares repeats too: after a failed check the English page has to be loaded a second time,
  // even though it was already requested.
  EXPECT_EQ(log.addresses(), c.loadedInTheEnd);
  for (const auto& load : log.loads)
    EXPECT_EQ(load.second, milliseconds(60'000)) << load.first.toString().toStdString();
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("pagetitle_lbl"))->text(), c.title);
  EXPECT_EQ(app.platform.http.sent.size(), 1u) << "one check per screen";
}

const QString kFaqEn = page("/faq/Faq_en.html");
const QString kFaqDe = page("/faq/Faq_de.html");
const QString kHelpEn = page("/help/Help_en.html");
const QString kHelpDe = page("/help/Help_de.html");

// Only the exact titles "FAQ" and "Info" load a page at once, so "faq" waits for the answer like
// "Contact" does. "Info" uses the help pages and every other title here the FAQ pages. The code
// comes from the first language alone: {"pt-BR", "de-DE"} checks Faq_pt.html and never tries
// German.
INSTANTIATE_TEST_SUITE_P(
    Languages, WebScreenPages,
    ::testing::Values(
        PageCase{"German FAQ exists", {"de-DE", "en-US"}, "FAQ", kFaqDe, Check::Ok, {kFaqEn}, {kFaqEn, kFaqDe}},
        PageCase{"German help missing", {"de-DE"}, "Info", kHelpDe, Check::NotFound, {kHelpEn}, {kHelpEn, kHelpEn}},
        PageCase{"English help", {"en-GB"}, "Info", kHelpEn, Check::Ok, {kHelpEn}, {kHelpEn, kHelpEn}},
        PageCase{"English help missing", {"en-GB"}, "Info", kHelpEn, Check::NotFound, {kHelpEn}, {kHelpEn, kHelpEn}},
        PageCase{"other title German page exists", {"de-DE"}, "Contact", kFaqDe, Check::Ok, {}, {kFaqDe}},
        PageCase{"other title German page missing", {"de-DE"}, "Contact", kFaqDe, Check::NotFound, {}, {kFaqEn}},
        PageCase{"no title English", {"en-US"}, "", kFaqEn, Check::Ok, {}, {kFaqEn}},
        PageCase{"German FAQ check fails", {"de-DE"}, "FAQ", kFaqDe, Check::Fails, {kFaqEn}, {kFaqEn, kFaqEn}},
        PageCase{
            "German help server error", {"de"}, "Info", kHelpDe, Check::ServerError, {kHelpEn}, {kHelpEn, kHelpEn}},
        PageCase{"Brazilian Portuguese",
                 {"pt-BR", "de-DE"},
                 "FAQ",
                 page("/faq/Faq_pt.html"),
                 Check::Ok,
                 {kFaqEn},
                 {kFaqEn, page("/faq/Faq_pt.html")}},
        // The language code goes into the address: anything but two letters
        // is English.
        PageCase{"no preferred language", {}, "Info", kHelpEn, Check::Ok, {kHelpEn}, {kHelpEn, kHelpEn}},
        PageCase{"language that is no code", {"./x"}, "FAQ", kFaqEn, Check::Ok, {kFaqEn}, {kFaqEn, kFaqEn}},
        PageCase{"title differs in case", {"de-DE"}, "faq", kFaqDe, Check::Ok, {}, {kFaqDe}}),
    test::ByName{});

// ---------------------------------------------------------------------------
// Links

struct LinkCase {
  const char* name;
  QString link;
  // Passed to the handler as its second argument; false stands for a frame embedded in the page.
  bool mainFrame;
  bool staysInside;
  // Not simply the opposite of staysInside: a link can be refused by the view and still not be
  // handed on.
  bool toDesktop;
};

class WebScreenLinks : public WebScreen, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(WebScreenLinks, LinksThatLeaveTheHelpSiteGoToTheDesktop) {
  const LinkCase& c = GetParam();
  auto screen = open(QStringLiteral("FAQ"), {"en-US"});
  // Stops here if no handler was installed, as the next step calls it.
  ASSERT_TRUE(log.handlers.navigationRequested);

  EXPECT_EQ(log.handlers.navigationRequested(QUrl(c.link), c.mainFrame), c.staysInside);
  // FakeDesktop.openUrl() records any valid address that has a scheme, so an empty list for the
  // file and tel links shows that the screen held them back itself.
  EXPECT_EQ(app.platform.desktop.opened, c.toDesktop ? QList<QUrl>{QUrl(c.link)} : QList<QUrl>{});
}

// Staying inside takes the same scheme, host and port. Port 443 written out equals the https
// default and stays, while 8443 or plain http leaves. Of the links that leave, only main-frame
// http, https and mailto ones reach the desktop; a foreign frame is refused without opening
// anything.
INSTANTIATE_TEST_SUITE_P(
    Links, WebScreenLinks,
    ::testing::Values(LinkCase{"same site", page("/help/Help_en.html#linking"), true, true, false},
                      LinkCase{"same site explicit port", "https://help.example:443/faq/Faq_de.html", true, true,
                               false},
                      LinkCase{"other site", "https://www.example.org/about", true, false, true},
                      LinkCase{"same host other port", "https://help.example:8443/faq.html", true, false, true},
                      LinkCase{"same host plain http", "http://help.example/faq/Faq_en.html", true, false, true},
                      LinkCase{"mail", "mailto:help@quillmark.app", true, false, true},
                      LinkCase{"frame elsewhere", "https://ads.example/frame", false, false, false},
                      LinkCase{"frame on the site", page("/faq/embed.html"), false, true, false},
                      LinkCase{"local file", "file:///etc/passwd", true, false, false},
                      LinkCase{"other program", "tel:+4930123456", true, false, false}),
    test::ByName{});

// ---------------------------------------------------------------------------
// The store page

TEST_F(WebScreen, AGivenAddressLoadsExactlyThatPageWithoutACheck) {
  const QUrl store(QStringLiteral("https://quillmark.app/store/quillmark?l=de&x=%2F"));
  // Built by hand because open() calls loadIfNeeded() itself, and the address has to be set before
  // that.
  auto screen = std::make_unique<Web_ViewController>(
      app.ctx, [this](QWidget* parent, Scheduler&) { return std::make_unique<RecordingWebView>(parent, log); });
  // German would normally cause a check for a German page; with a given address it must cause
  // none.
  screen->setPreferredLanguages([] { return QStringList{"de-DE"}; });
  screen->setProperty("pageAddress", store);
  screen->setProperty("pagetitle", QStringLiteral("Like us on Apple"));
  screen->loadIfNeeded();

  ASSERT_EQ(log.loads.size(), 1u);
  EXPECT_EQ(log.loads.front().first, store);
  EXPECT_TRUE(app.platform.http.sent.empty());
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("pagetitle_lbl"))->text(), QStringLiteral("Like us on Apple"));
  // Its links stay on the store's site; the help site is elsewhere now.
  EXPECT_TRUE(log.handlers.navigationRequested(QUrl(QStringLiteral("https://quillmark.app/store/other")), true));
  EXPECT_FALSE(log.handlers.navigationRequested(QUrl(kFaqEn), true));
  EXPECT_EQ(app.platform.desktop.opened, QList<QUrl>{QUrl(kFaqEn)});
}

// ---------------------------------------------------------------------------
// Lifetime, look and controls

TEST_F(WebScreen, AnAnswerAfterTheScreenHasGoneDoesNothing) {
  auto screen = open(QStringLiteral("FAQ"), {"de-DE"});
  ASSERT_EQ(log.loads.size(), 1u);
  screen.reset();

  // A true result proves that the request was still waiting and that its callback ran with the
  // screen already destroyed.
  EXPECT_TRUE(app.platform.http.replyTo(QStringLiteral("/faq/Faq_de.html"), {}, 200));
  EXPECT_EQ(log.loads.size(), 1u);
}

TEST_F(WebScreen, TheWebViewFillsTheScreenOnTheDarkBackgroundAndBackPops) {
  // Two entries are needed, because FakeNavigator::pop() leaves the last one in place.
  navigator.stack = {QStringLiteral("Main_ViewController"), QStringLiteral("Web_ViewController")};
  auto screen = open(QStringLiteral("Info"), {"en-US"});

  // RecordingWebView gives its widget no object name, so finding it by this one shows that the
  // screen named it.
  auto* view = screen->findChild<QWidget*>(QStringLiteral("webView"));
  ASSERT_TRUE(view);
  // The screen is never shown, so isVisible() would be false throughout. isVisibleTo() tells
  // whether the widget would appear if the screen did.
  EXPECT_TRUE(view->isVisibleTo(screen.get()));
  EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("fallbackView"))->isVisibleTo(screen.get()));
  EXPECT_EQ(log.background, Theme::color(u"background"));
  test::expectEveryControlNamed(screen.get());

  screen->findChild<QPushButton*>(QStringLiteral("btn_back"))->click();
  EXPECT_EQ(navigator.stack, QStringList{QStringLiteral("Main_ViewController")});
}

TEST_F(WebScreen, WithoutAnEngineThePageOpensInTheDesktopBrowser) {
  auto screen = open(QStringLiteral("FAQ"), {"de-DE"}, /*withEngine=*/false);

  auto* fallback = screen->findChild<QWidget*>(QStringLiteral("fallbackView"));
  ASSERT_TRUE(fallback);
  EXPECT_TRUE(fallback->isVisibleTo(screen.get()));
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lbl_fallback"))->text(),
            QStringLiteral("This page cannot be shown here."));
  EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("webView")));
  test::expectEveryControlNamed(screen.get());

  // The English page until the check has answered, then the German one.
  auto* open = screen->findChild<QPushButton*>(QStringLiteral("btn_openInBrowser"));
  open->click();
  app.platform.http.reply({}, 200);
  open->click();
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(app.platform.desktop.opened, (QList<QUrl>{QUrl(kFaqEn), QUrl(kFaqDe)}));
}

TEST_F(WebScreen, WithoutAnEngineNothingOpensBeforeAPageIsChosen) {
  auto screen = open(QStringLiteral("Contact"), {"de-DE"}, /*withEngine=*/false);
  // This local hides the fixture's open() for the rest of the test.
  auto* open = screen->findChild<QPushButton*>(QStringLiteral("btn_openInBrowser"));
  EXPECT_FALSE(open->isEnabled());
  app.platform.http.reply({}, 404);
  // Fatal, because click() does nothing on a disabled button and the next expectation would then
  // fail for a misleading reason.
  ASSERT_TRUE(open->isEnabled());
  open->click();
  EXPECT_EQ(app.platform.desktop.opened, QList<QUrl>{QUrl(kFaqEn)});
}

}  // namespace
}  // namespace qm
