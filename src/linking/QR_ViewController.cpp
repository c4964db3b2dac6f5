#include "linking/QR_ViewController.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/ScreenIds.h"
#include "base/Localization.h"
#include "linking/HoldingPresenter.h"
#include "linking/LinkFlow.h"
#include "service/Endpoints.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/ShareSheet.h"
#include "ui/Theme.h"
#include "ui_QR_ViewController.h"

namespace qm {

using K = UserDefaultsKeys;

namespace {
// Dynamic property on the image view that holds the status picture's name; imageArrived empties
// it, and shownImageName reads it back.
const char* const kImageProperty = "imageName";
// The code is drawn inside the white image view with a white margin (the
// quiet zone a scanner needs).
constexpr int kQrSide = 216;
}  // namespace

QR_ViewController::QR_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent),
      ui_(std::make_unique<Ui::QR_ViewController>()),
      presenter_(std::make_unique<HoldingPresenter>(*this)),
      imageDeadline_(LinkFlow::kImageDeadlineSeconds) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("linking")));
  // Plain widgets paint a style sheet background only with this attribute.
  for (QWidget* w : {static_cast<QWidget*>(ui_->headerBar), static_cast<QWidget*>(ui_->NotConnect_View),
                     static_cast<QWidget*>(ui_->Connect_View)})
    w->setAttribute(Qt::WA_StyledBackground, true);
  // Plain text keeps Qt from reading markup in a label's text.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  setButtonImage(ui_->btn_back, QStringLiteral("backIcon"));
  setButtonImage(ui_->infoBtn, QStringLiteral("homeInfoIcon"));
  setButtonImage(ui_->ShareQRBtn, QStringLiteral("shareIcon"));
  ui_->btn_back->setToolTip(Tr::L("Back"));
  for (QPushButton* b : findChildren<QPushButton*>()) b->setCursor(Qt::PointingHandCursor);

  connect(ui_->btn_back, &QPushButton::clicked, this, &QR_ViewController::Back_Action);
  connect(ui_->ShareQRBtn, &QPushButton::clicked, this, &QR_ViewController::ShareQrBtn_Action);
  connect(ui_->faqBtn, &QPushButton::clicked, this, &QR_ViewController::FAQ_Action);
  connect(ui_->helpforscanBtn, &QPushButton::clicked, this, &QR_ViewController::Step_Action);
  connect(ui_->infoBtn, &QPushButton::clicked, this, &QR_ViewController::Step_Action);
  connect(ui_->liveBtn, &QPushButton::clicked, this, &QR_ViewController::Live_Support_Btn_Action);
}

// The poll and the download deadline stop with the screen (ScopedTimer); a
// download that answers later finds the screen gone and is dropped.
QR_ViewController::~QR_ViewController() { ctx_.notifications.removeObserver(this); }

// ---------------------------------------------------------------------------
// Load and appear

void QR_ViewController::viewDidLoad() {
  ctx_.notifications.addObserver(this, NotificationNames::WillResignActive,
                                 [this](const Notification&) { willEnterBackground(); });
  ui_->lbl_Connected->setText(Tr::L("Connection Established"));
  ui_->lbl_Page_Title->setText(Tr::L("QR"));
  ui_->lbl_connectionstatus->setText(Tr::L("Connection Status"));
  ui_->lbl_detail->setText(
      Tr::L("1. Share code to Laptop/Tablet/PC/Phone 2. Scan from YOUR Whatsapp>Settings>Linked Device Note: It "
            "requires a second device(laptop/pc/phone) so you can easily scan from your phone"));
  ui_->lbl_qrCreated->setText(Tr::L("QR Code is Created"));
  ui_->ShareQRBtn->setText(Tr::L("Share QR Code"));
  ui_->faqBtn->setText(Tr::L("FAQ"));
  ui_->liveBtn->setText(Tr::L("Live Support"));
  // An underlined, semibold link-like title; its colour comes from the
  // style sheet.
  ui_->helpforscanBtn->setText(Tr::L("Help for Scan?"));
  QFont help = ui_->helpforscanBtn->font();
  help.setPixelSize(18);
  help.setWeight(QFont::DemiBold);
  help.setUnderline(true);
  ui_->helpforscanBtn->setFont(help);
  progress().setText(Tr::L("Please Wait.."));

  const std::pair<QWidget*, QString> names[] = {
      {ui_->btn_back, Tr::L("Back")},
      {ui_->infoBtn, Tr::L("Info")},
      {ui_->ShareQRBtn, Tr::L("Share QR Code")},
      {ui_->helpforscanBtn, Tr::L("Help for Scan?")},
      {ui_->faqBtn, Tr::L("FAQ")},
      {ui_->liveBtn, Tr::L("Live Support")},
      {ui_->QR_image_View, Tr::L("QR Code is Created")},
  };
  for (const auto& [control, name] : names) control->setAccessibleName(name);

  ui_->Connect_View->hide();
  ui_->NotConnect_View->hide();
}

void QR_ViewController::viewWillAppear() {
  // Live_Support_Btn_Action turns both keyboard settings off, so coming back from the chat has to
  // turn them on again.
  ctx_.platform.keyboard.enabled = true;
  ctx_.platform.keyboard.toolbarEnabled = true;
  // A poll or a download under way arms the next poll itself.
  if (left_ || pollInFlight_ || imageTimer_.isActive()) return;
  timer_qr.start(ctx_.scheduler, LinkFlow::kFirstPollSeconds, false, [this] { pollLinkStatus(); });
}

// ---------------------------------------------------------------------------
// The poll

void QR_ViewController::pollLinkStatus() {
  if (left_) return;
  if (!ctx_.client.isNetworkReachable()) {
    dismissProgress(0.1);
    showAlert(Tr::L("Please check network connection."), QString());
    return;
  }
  pollInFlight_ = true;
  auto failed = [this] {
    pollInFlight_ = false;
    if (left_) return;
    showStatusImage(QStringLiteral("unlink"));
    showLinkError();
  };
  runServiceCall(ctx_.client, *presenter_, this, Endpoints::userInfo(),
                 ctx_.linkStatus.check(
                     [this](const LinkState& state) {
                       pollInFlight_ = false;
                       if (left_) return;
                       if (state.isLinked())
                         linked();
                       else
                         notLinked(state);
                     },
                     failed));
}

void QR_ViewController::linked() {
  left_ = true;
  timer_qr.stop();
  imageTimer_.stop();
  ui_->NotConnect_View->hide();
  ui_->Connect_View->show();
  ui_->ShareQRBtn->hide();
  ui_->helpforscanBtn->hide();
  LinkFlow::announceLinkedAtRoot(ctx_, this);
}

void QR_ViewController::notLinked(const LinkState& state) {
  ui_->NotConnect_View->show();
  ui_->ShareQRBtn->show();
  ui_->helpforscanBtn->show();
  ui_->Connect_View->hide();
  timer_qr.stop();
  presenter_->hold();  // the overlay stays up while the image loads
  loadQrImage(state.qrAddress());
}

// ---------------------------------------------------------------------------
// The QR image

void QR_ViewController::loadQrImage(const QString& addressText) {
  const std::optional<QUrl> address = LinkFlow::webAddress(addressText);
  // One download at a time: while an earlier one still runs (it ran past
  // its deadline), this poll goes without a picture.
  if (!address || !LinkFlow::isAllowedImageAddress(*address) || downloadInFlight_) {
    imageFailed();
    return;
  }
  // Each download gets its own number, and the counter moves on when the download is settled. The
  // first one runs as 1; if its deadline passes, the counter becomes 2, and a late answer carrying
  // 1 no longer matches.
  const quint64 attempt = ++downloadAttempt_;
  downloadInFlight_ = true;
  HttpRequest request;
  request.url = address->toString(QUrl::FullyEncoded);
  request.method = "GET";
  // The transport gets the same limit in milliseconds, so a deadline of 2.5 s becomes 2500. The
  // timer below keeps the screen going even if the transport answers later than that.
  request.transferTimeoutMs = static_cast<int>(imageDeadline_ * 1000);
  request.maxReplyBytes = LinkFlow::kMaxImageBytes;
  // The deadline leaves downloadInFlight_ set, because the transport still owes its answer. Until
  // that comes, later polls show the status picture and start no second download.
  imageTimer_.start(ctx_.scheduler, imageDeadline_, false, [this, attempt] {
    if (attempt != downloadAttempt_) return;
    ++downloadAttempt_;  // its answer, if it ever comes, is dropped
    imageFailed();
  });
  QPointer<QR_ViewController> self(this);
  ctx_.platform.http.send(request, [self, attempt](HttpReply reply) {
    if (!self) return;
    // Cleared before the number is compared: a late answer is dropped as a picture, but it must
    // still free the slot for the next download.
    self->downloadInFlight_ = false;
    if (attempt != self->downloadAttempt_ || self->left_) return;
    self->imageTimer_.stop();
    // Settles this download, so a deadline callback carrying its number would do nothing.
    ++self->downloadAttempt_;
    std::optional<QImage> image;
    // Any status outside 200 to 299 leaves the image empty, as does a body that decodeImage
    // rejects; both end in imageFailed.
    if (reply.ok && reply.status >= 200 && reply.status < 300) image = LinkFlow::decodeImage(reply.body);
    if (image)
      self->imageArrived(*image);
    else
      self->imageFailed();
  });
}

void QR_ViewController::imageArrived(const QImage& image) {
  // The unscaled picture is kept for shownQrImage; only the pixmap on the label is fitted into the
  // 216 px square.
  shownQr_ = image;
  ui_->QR_image_View->setProperty(kImageProperty, QString());
  ui_->QR_image_View->setPixmap(QPixmap::fromImage(
      image.scaled(kQrSide, kQrSide, Qt::KeepAspectRatio, Qt::FastTransformation)));  // crisp modules
  // Takes down the overlay that notLinked held up for the download.
  dismissProgress(0.1);
  armNextPoll();
}

// Falls back to the status picture, keeps the poll going and asks for a fresh link. The poll is
// armed before fetchQrLink, so if that call fails, showLinkError finds a timer to stop and the
// chain really ends.
void QR_ViewController::imageFailed() {
  showStatusImage(QStringLiteral("linkNotConnectedIcon"));
  armNextPoll();
  fetchQrLink();
}

void QR_ViewController::armNextPoll() {
  if (left_) return;
  timer_qr.start(ctx_.scheduler, LinkFlow::kPollSeconds, false, [this] { pollLinkStatus(); });
}

// Drops the downloaded code together with the pixmap, so shownQrImage and shownImageName do not
// both report a picture.
void QR_ViewController::showStatusImage(const QString& name) {
  shownQr_ = QImage();
  ui_->QR_image_View->setProperty(kImageProperty, name);
  ui_->QR_image_View->setPixmap(imageNamed(name, QSize(120, 120)));
}

QString QR_ViewController::shownImageName() const { return ui_->QR_image_View->property(kImageProperty).toString(); }

void QR_ViewController::fetchQrLink() {
  AppGlobals* globals = &ctx_.globals;
  callService(Endpoints::userInit(), {[](const JsonReply&, const QByteArray&) {},
                                      [this](const JsonReply&) {
                                        if (!left_) showLinkError();
                                      },
                                      [this] {
                                        if (!left_) showLinkError();
                                      },
                                      [globals](ReplyOutcome outcome, const JsonReply* reply) {
                                        if (outcome != ReplyOutcome::success) return;
                                        LinkFlow::keepQrLink(*globals,
                                                             decodeLinkInit(reply->body()).value_or(LinkInit{}));
                                      }});
}

// Stops the poll while the alert is up and leaves on Ok. A failed poll and a failed link request
// can each raise an alert; the first Ok sets left_, so a second one does not pop again.
void QR_ViewController::showLinkError() {
  timer_qr.stop();
  dismissProgress(0.1);
  QPointer<QR_ViewController> self(this);
  AlertCenter::of(this)->present(
      {Tr::L("Got Error"), Tr::L("Please Try after sometime."), {{Tr::L("Ok"), AlertActionStyle::Default, [self] {
                                                                    if (!self || self->left_) return;
                                                                    self->left_ = true;
                                                                    self->timer_qr.stop();
                                                                    if (self->ctx_.navigator)
                                                                      self->ctx_.navigator->pop(self, true);
                                                                  }}}});
}

// ---------------------------------------------------------------------------
// Share, help, support

void QR_ViewController::ShareQrBtn_Action() {
  // Until fetchQrLink or another user of the globals has stored a link there is nothing to share,
  // and the press does nothing.
  if (!ctx_.globals.qrCodeLink) return;
  presentShareSheet(this, ctx_, Tr::L("Share QR Code"), *ctx_.globals.qrCodeLink);
}

void QR_ViewController::openWebPage(const char* title) {
  if (!ctx_.navigator) return;
  const QString page = QString::fromLatin1(title);
  ctx_.navigator->push(ScreenId::web, true, [page](QWidget* web) { web->setProperty("pagetitle", page); });
}

void QR_ViewController::FAQ_Action() { openWebPage("FAQ"); }

void QR_ViewController::Step_Action() { openWebPage("Info"); }

void QR_ViewController::Live_Support_Btn_Action() {
  ctx_.platform.keyboard.enabled = false;
  ctx_.platform.keyboard.toolbarEnabled = false;
  if (ctx_.navigator) ctx_.navigator->present(ScreenId::supportChat);
}

void QR_ViewController::Back_Action() {
  // Set before the timers stop, so replies still on their way are ignored. The overlay is
  // dismissed as well, since notLinked may be holding it for a download.
  left_ = true;
  timer_qr.stop();
  imageTimer_.stop();
  progress().dismiss();
  LinkFlow::leaveWaitingScreen(ctx_, this);
}

// ---------------------------------------------------------------------------
// Background and the lock

// The lock routing of the return puts the lock over this screen while the
// stack still holds it (under its help pages and the support chat too).
void QR_ViewController::willEnterBackground() {
  LinkFlow::markOnShow(ctx_, this, QStringList{ScreenId::web, ScreenId::supportChat});
}

}  // namespace qm
