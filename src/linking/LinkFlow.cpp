#include "linking/LinkFlow.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QWidget>

#include "app/AppContext.h"
#include "app/Config.h"
#include "base/Localization.h"
#include "platform/Navigator.h"
#include "service/Replies.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/Screen.h"

namespace qm::LinkFlow {

QString shownPairingCode(const QString& code) {
  if (code.size() <= 4) return code;
  // For example "ABCD1234" becomes "ABCD - 1234", while "ABCD" has already been returned
  // unchanged.
  return code.left(4) + QStringLiteral(" - ") + code.mid(4);
}

std::optional<QUrl> webAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return std::nullopt;
  return url;
}

bool isAllowedImageAddress(const QUrl& address) {
  if (!address.isValid() || !address.userInfo().isEmpty()) return false;
  return !refuseWebAddress(address.toString(), QStringLiteral("QR image address"));
}

std::optional<QImage> decodeImage(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes.size() > kMaxImageBytes) return std::nullopt;
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // The declared size decides before any pixel is decoded.
  const QSize declared = reader.size();
  if (!declared.isValid() || declared.width() > kMaxImageSide || declared.height() > kMaxImageSide) return std::nullopt;
  // Bytes for the decoded picture: 4 per pixel at the largest size.
  reader.setAllocationLimit(static_cast<int>((qint64(kMaxImageSide) * kMaxImageSide * 4) / (1024 * 1024)) + 1);
  // The limit just set is 4096 * 4096 * 4 bytes = 64 MiB, plus 1, in the megabytes
  // setAllocationLimit takes; a decode that needs more gives a null image.
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

void keepQrLink(AppGlobals& globals, const LinkInit& reply) {
  const std::optional<QUrl> link = webAddress(reply.qrcodeUrl);
  globals.qrCodeLink = link ? std::optional<QString>(link->toString()) : std::nullopt;
}

void popToRoot(Navigator* navigator) {
  if (navigator) navigator->popToRoot(true);
}

void announceLinked(AppContext& ctx, QWidget* screen) {
  Navigator* navigator = ctx.navigator;
  AlertCenter::of(screen)->present({Tr::L("Zezuvor Successfully Connected"),
                                    QString(),
                                    {{Tr::L("Ok"), AlertActionStyle::Default, [navigator] { popToRoot(navigator); }}}});
}

void announceLinkedAtRoot(AppContext& ctx, QWidget* screen) {
  QWidget* over = screen->window();
  popToRoot(ctx.navigator);
  showAlert(over, Tr::L("Zezuvor Successfully Connected"), QString());
}

void leaveWaitingScreen(AppContext& ctx, QWidget* screen) {
  if (ctx.globals.phoneConnected)
    popToRoot(ctx.navigator);
  else if (ctx.navigator)
    ctx.navigator->pop(screen, true);
}

void markOnShow(AppContext& ctx, QWidget* screen, const QStringList& ownPages) {
  if (!ctx.navigator) return;
  const std::optional<QList<QWidget*>> above = ctx.navigator->screensAbove(screen);
  if (!above) return;
  for (const QWidget* page : *above) {
    const auto* s = qobject_cast<const Screen*>(page);
    // A single page above that neither covers the stack nor is one of the screen's own means that
    // the screen is not on show, so nothing is marked.
    if (!s || (!s->coversStack() && !ownPages.contains(s->identifier()))) return;
  }
  ctx.globals.linkScreenInBackground.set(screen);
}

}  // namespace qm::LinkFlow
