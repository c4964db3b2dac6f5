#pragma once
// What the desktop offers around the window: handing an address to the
// program that handles its scheme (browser, mail client), asking whether
// such a program exists, and the clipboard.
#include <QString>
#include <QUrl>
#include <functional>

namespace qm {

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Hands a valid address to the desktop's handler for its scheme. False
  // when the address is not valid or nothing took it.
  virtual bool openUrl(const QUrl& url) = 0;
  // Whether the desktop has a handler for the scheme ("mailto", "https"):
  // `answer` runs once, later, on the main thread.
  virtual void askHandler(const QString& scheme, std::function<void(bool)> answer) = 0;
  // Puts plain text on the clipboard.
  virtual void copyText(const QString& text) = 0;
  virtual QString clipboardText() const = 0;
};

}  // namespace qm
