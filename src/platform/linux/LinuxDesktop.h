#pragma once
// The desktop through QDesktopServices (xdg-open, or the portal inside a
// sandbox); handlers are asked of xdg-mime.
#include "platform/Desktop.h"

namespace qm {

class LinuxDesktop final : public Desktop {
 public:
  bool openUrl(const QUrl& url) override;
  bool hasHandler(const QString& scheme) override;
  void copyText(const QString& text) override;
  QString clipboardText() const override;
};

// The desktop file name xdg-mime reports as the default handler of
// x-scheme-handler/<scheme>, or empty (no handler, no xdg-mime, no answer
// within two seconds).
QString defaultSchemeHandler(const QString& scheme);

}  // namespace qm
