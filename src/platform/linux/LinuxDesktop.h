#pragma once
// The desktop through QDesktopServices (xdg-open, or the portal inside a
// sandbox); handlers are asked of xdg-mime.
#include "platform/Desktop.h"

namespace qm {

class LinuxDesktop final : public Desktop {
 public:
  bool openUrl(const QUrl& url) override;
  void askHandler(const QString& scheme, std::function<void(bool)> answer) override;
  void copyText(const QString& text) override;
  QString clipboardText() const override;
};

// Asks xdg-mime for the default handler of x-scheme-handler/<scheme>;
// `done` runs once, on the main thread, with its desktop file name, or
// empty (no handler, no xdg-mime, not a scheme, no answer within two
// seconds). Never blocks.
void defaultSchemeHandler(const QString& scheme, std::function<void(const QString&)> done);

}  // namespace qm
