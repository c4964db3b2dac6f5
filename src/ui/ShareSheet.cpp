/*
 * Offers a link or address to the user through alerts and hands it to the desktop. The open
 * functions first ask the desktop whether a handler for the scheme exists and go on in its
 * callback; when nothing takes the address, they fall back to an alert, in most cases with a
 * button that copies it. That answer or a tap may come after the widget is gone, so callbacks hold
 * it in a QPointer and test it before showing anything over it.
 */
#include "ui/ShareSheet.h"

#include <QPointer>

#include "app/AppContext.h"
#include "base/Localization.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"

namespace qm {

const char* const ShareTexts::copy = QT_TRANSLATE_NOOP("Tr", "Copy Link");
const char* const ShareTexts::browser = QT_TRANSLATE_NOOP("Tr", "Open in Browser");
const char* const ShareTexts::mail = QT_TRANSLATE_NOOP("Tr", "Send by Email");
const char* const ShareTexts::copyAddress = QT_TRANSLATE_NOOP("Tr", "Copy Address");
const char* const ShareTexts::noBrowser = QT_TRANSLATE_NOOP("Tr", "No browser could open the page.");

namespace {

// An alert that says what could not be opened and offers `text` (shown as
// the message) to copy.
void offerCopy(QWidget* over, Desktop& desktop, const QString& title, const QString& text, const char* copyTitle,
               const char* copied) {
  // The button still copies when the widget has gone; only the confirmation is left out. `copied`
  // is kept as a bare pointer, so it must be a string that lives as long as the alert, such as a
  // literal.
  QPointer<QWidget> where(over);
  AlertCenter::of(over)->present({title,
                                  text,
                                  {{Tr::L(copyTitle), AlertActionStyle::Default,
                                    [&desktop, text, where, copied] {
                                      desktop.copyText(text);
                                      if (where) showAlert(where, Tr::L(copied), QString());
                                    }},
                                   {Tr::L("Ok"), AlertActionStyle::Cancel, {}}}});
}

}  // namespace

void openMail(QWidget* over, AppContext& ctx, const QUrl& mailto) {
  Desktop& desktop = ctx.platform.desktop;
  QPointer<QWidget> where(over);
  desktop.askHandler(QStringLiteral("mailto"), [&desktop, where, mailto](bool found) {
    if (found) {
      if (mailto.isValid()) desktop.openUrl(mailto);
      return;
    }
    if (!where) return;
    const QString title = Tr::L("Please Setup Mail configuration in your device to send Mail.");
    // The address the mail was for, so that it can be written from anywhere.
    const QString recipient = mailto.isValid() ? mailto.path() : QString();
    // A mail with only a body, as the share sheet makes, has an empty path and so nothing to copy:
    // the alert then shows the title alone.
    if (recipient.isEmpty())
      showAlert(where, title, QString());
    else
      offerCopy(where, desktop, title, recipient, ShareTexts::copyAddress, QT_TRANSLATE_NOOP("Tr", "Address copied."));
  });
}

void openInBrowser(QWidget* over, AppContext& ctx, const QUrl& page) {
  if (!page.isValid()) return;
  Desktop& desktop = ctx.platform.desktop;
  QPointer<QWidget> where(over);
  desktop.askHandler(page.scheme(), [&desktop, where, page](bool found) {
    // A handler that was found can still fail to open the page; both cases end in the copy alert.
    if (found && desktop.openUrl(page)) return;
    if (where)
      offerCopy(where, desktop, Tr::L(ShareTexts::noBrowser), page.toString(), ShareTexts::copy,
                QT_TRANSLATE_NOOP("Tr", "Link copied."));
  });
}

void openUpdate(QWidget* over, AppContext& ctx, const QUrl& storePage) {
  const QString component = ctx.config.appstreamId;
  // Without a component id there is no software centre page to ask for, so the store page is
  // opened directly.
  if (component.isEmpty()) return openInBrowser(over, ctx, storePage);
  Desktop& desktop = ctx.platform.desktop;
  QPointer<QWidget> where(over);
  AppContext* c = &ctx;
  desktop.askHandler(QStringLiteral("appstream"), [&desktop, c, where, component, storePage](bool found) {
    if (found && desktop.openUrl(QUrl(QStringLiteral("appstream:") + component))) return;
    if (where) openInBrowser(where, *c, storePage);
  });
}

void presentShareSheet(QWidget* anchor, AppContext& ctx, const QString& title, const QString& link) {
  Desktop& desktop = ctx.platform.desktop;
  QPointer<QWidget> where(anchor);
  // Strict parsing makes a malformed link invalid, which leaves out the browser button below; copy
  // and mail stay, as they use the link's text.
  const QUrl url(link, QUrl::StrictMode);
  QList<AlertAction> actions;
  actions.append({Tr::L(ShareTexts::copy), AlertActionStyle::Default, [&desktop, link, where] {
                    desktop.copyText(link);
                    if (where) showAlert(where, Tr::L("Link copied."), QString());
                  }});
  if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
    actions.append({Tr::L(ShareTexts::browser), AlertActionStyle::Default, [&desktop, url] { desktop.openUrl(url); }});
  // The link is percent-encoded so that its own "?" and "&" stay part of the body: "a?x=1&y=2"
  // becomes "a%3Fx%3D1%26y%3D2". `where` may be null by the time of the tap; openMail then can
  // still start the mail program but shows no alert.
  actions.append({Tr::L(ShareTexts::mail), AlertActionStyle::Default, [&ctx, link, where] {
                    openMail(where, ctx,
                             QUrl(QStringLiteral("mailto:?body=") + QString::fromLatin1(QUrl::toPercentEncoding(link)),
                                  QUrl::StrictMode));
                  }});
  actions.append({Tr::L("Cancel"), AlertActionStyle::Cancel, {}});
  AlertCenter::of(anchor)->present({title, link, actions});
}

}  // namespace qm
