#pragma once
// The share sheet: what the user can do on a desktop with a link someone
// else should have — copy it, open it in the browser, or send it by mail.
// It is an alert of the window's alert centre, so tests read and tap it.
#include <QString>
#include <QUrl>

class QWidget;

namespace qm {

class AppContext;

struct ShareTexts {
  static const char* const copy;         // "Copy Link"
  static const char* const browser;      // "Open in Browser"
  static const char* const mail;         // "Send by Email"
  static const char* const copyAddress;  // "Copy Address"
  static const char* const noBrowser;    // "No browser could open the page."
};

// Hands a mailto: address to the desktop's mail program once the desktop
// says it has one; without one, the alert that asks to set up mail shows
// over the window that holds `over` (if it is still there), with the
// recipient's address to copy.
void openMail(QWidget* over, AppContext& ctx, const QUrl& mailto);

// Opens a web page in the desktop's browser; where none takes it, an alert
// over the window that holds `over` shows the address with "Copy Link".
void openInBrowser(QWidget* over, AppContext& ctx, const QUrl& page);

// "Update": the desktop's software centre for an installed package (the
// appstream: address of its component, where a handler for it exists),
// else the store page in the browser.
void openUpdate(QWidget* over, AppContext& ctx, const QUrl& storePage);

// Shows the sheet for `link` over the window that holds `anchor`.
void presentShareSheet(QWidget* anchor, AppContext& ctx, const QString& title, const QString& link);

}  // namespace qm
