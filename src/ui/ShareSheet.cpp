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

void openMail(QWidget* over, AppContext& ctx, const QUrl& mailto) {
  Desktop& desktop = ctx.platform.desktop;
  QPointer<QWidget> where(over);
  desktop.askHandler(QStringLiteral("mailto"), [&desktop, where, mailto](bool found) {
    if (found) {
      if (mailto.isValid()) desktop.openUrl(mailto);
    } else if (where)
      showAlert(where, Tr::L("Please Setup Mail configuration in your device to send Mail."), QString());
  });
}

void presentShareSheet(QWidget* anchor, AppContext& ctx, const QString& title, const QString& link) {
  Desktop& desktop = ctx.platform.desktop;
  QPointer<QWidget> where(anchor);
  const QUrl url(link, QUrl::StrictMode);
  QList<AlertAction> actions;
  actions.append({Tr::L(ShareTexts::copy), AlertActionStyle::Default, [&desktop, link, where] {
                    desktop.copyText(link);
                    if (where) showAlert(where, Tr::L("Link copied."), QString());
                  }});
  if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
    actions.append({Tr::L(ShareTexts::browser), AlertActionStyle::Default, [&desktop, url] { desktop.openUrl(url); }});
  actions.append({Tr::L(ShareTexts::mail), AlertActionStyle::Default, [&ctx, link, where] {
                    openMail(where, ctx,
                             QUrl(QStringLiteral("mailto:?body=") + QString::fromLatin1(QUrl::toPercentEncoding(link)),
                                  QUrl::StrictMode));
                  }});
  actions.append({Tr::L("Cancel"), AlertActionStyle::Cancel, {}});
  AlertCenter::of(anchor)->present({title, link, actions});
}

}  // namespace qm
