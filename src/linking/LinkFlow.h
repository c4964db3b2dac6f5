#pragma once
// Rules shared by the linking screens (get started, phone number, pairing
// code, QR), kept apart from their widgets so that they can be tested
// alone: how a reply tells the link state, how the pairing code is shown,
// which numbers the phone-number screen sends, and how the QR image is
// fetched and decoded without trusting the address or the bytes.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QWidget;

namespace qm {

struct LinkInit;
class AppContext;
struct AppGlobals;
class Navigator;

namespace LinkFlow {

// Seconds between two link checks of a waiting screen, and before the first.
inline constexpr double kPollSeconds = 5.0;
inline constexpr double kFirstPollSeconds = 0.1;

// The QR image: the largest body taken, the largest picture decoded (either
// side, in pixels), and how long a download may take in all before the
// screen gives up on it.
inline constexpr qint64 kMaxImageBytes = 4ll * 1024 * 1024;
inline constexpr int kMaxImageSide = 4096;
inline constexpr double kImageDeadlineSeconds = 10.0;

// The pairing code as shown: " - " after the fourth character when it is
// longer than four.
QString shownPairingCode(const QString& code);

// A web address from a reply's text: only an absolute address with a scheme
// and a host counts; anything else is no address.
std::optional<QUrl> webAddress(const QString& text);

// Whether the QR image may be fetched from `address`: https anywhere, http
// only on this machine (as the development service runs).
bool isAllowedImageAddress(const QUrl& address);

// Decodes picture bytes of at most kMaxImageBytes whose declared size is at
// most kMaxImageSide on either side; none for anything else.
std::optional<QImage> decodeImage(const QByteArray& bytes);

// The QR address of a /user/init reply, kept process-wide (none when the
// reply has no usable address).
void keepQrLink(AppGlobals& globals, const LinkInit& reply);

// Pops screens until the root of the stack shows.
void popToRoot(Navigator* navigator);

// The account got linked while `screen` asked: "Zezuvor Successfully
// Connected", and its "Ok" goes back to the root.
void announceLinked(AppContext& ctx, QWidget* screen);
// The same for a screen that waits for the link: back to the root at once,
// the alert over the window.
void announceLinkedAtRoot(AppContext& ctx, QWidget* screen);

// Back from a screen that waits for the link: home when the account got
// linked meanwhile, else one screen back.
void leaveWaitingScreen(AppContext& ctx, QWidget* screen);
// The app leaves the foreground while `screen` is on show, or under its own
// pages (`ownPages`, by identifier) and the lock: the lock routing of the
// next return keeps the stack for it and puts the lock over it, so that its
// code and its poll survive the lock.
void markOnShow(AppContext& ctx, QWidget* screen, const QStringList& ownPages = {});

}  // namespace LinkFlow
}  // namespace qm
