#include "linking/NumberCode_ViewController.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "base/Localization.h"
#include "linking/LinkFlow.h"
#include "linking/PageIndicator.h"
#include "service/Endpoints.h"
#include "ui/AlertCenter.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_NumberCode_ViewController.h"

namespace qm {

using K = UserDefaultsKeys;

namespace {

// Seconds the copy button says that the code was copied (the desktop's
// stand-in for the phone's haptic).
constexpr double kCopiedSeconds = 2.0;

// The words the guide's pictures show of the phone's screens, in English in
// the drawings; each picture is drawn with them looked up.
const char* const kGuideWords[] = {
    QT_TRANSLATE_NOOP("Tr", "COPY"),
    QT_TRANSLATE_NOOP("Tr", "Enter code to link device"),
    QT_TRANSLATE_NOOP("Tr", "Settings"),
    QT_TRANSLATE_NOOP("Tr", "Account"),
    QT_TRANSLATE_NOOP("Tr", "Linked Devices"),
    QT_TRANSLATE_NOOP("Tr", "Privacy"),
    QT_TRANSLATE_NOOP("Tr", "Chats"),
    QT_TRANSLATE_NOOP("Tr", "Link a device"),
    QT_TRANSLATE_NOOP("Tr", "Link with phone number"),
    QT_TRANSLATE_NOOP("Tr", "Enter code"),
};

// A picture of the guide at `size`, its words in the user's language; a
// longer word gets a smaller font, so that it stays inside its button.
QPixmap guideImage(const QString& name, const QSize& size) {
  QFile file(imagePath(name));
  // Without a readable file there is no text to translate, so the picture is loaded by name with
  // its words as drawn.
  if (!file.open(QIODevice::ReadOnly)) return imageNamed(name, size);
  QString svg = QString::fromUtf8(file.readAll());
  for (const char* word : kGuideWords) {
    const QString english = QLatin1String(word);
    const QString shown = Tr::L(word);
    if (shown == english) continue;
    // Matches a whole text element whose content is exactly this word, so "Account" inside a
    // longer sentence stays. The groups keep what stands before the font size, the size itself and
    // the rest of the tag, so that the size and the word can be exchanged. The word is escaped
    // twice: for the markup, then for the pattern.
    const QRegularExpression text(QStringLiteral(R"((<text[^>]*font-size=")([0-9.]+)("[^>]*>))") +
                                  QRegularExpression::escape(english.toHtmlEscaped()) + QStringLiteral("</text>"));
    // Shrinks by the ratio of the lengths, each padded by 2 so that short words don't shrink too
    // hard, and never enlarges. "COPY" (4) shown as a word of 10 characters gives 6 / 12 = 0.5, so
    // a font size of 12 becomes 6.
    const double scale = std::min(1.0, (english.size() + 2.0) / (shown.size() + 2.0));
    // The search resumes one character past the start of the element just replaced, so that
    // element can't match again and the loop ends even if the new text contains the old word.
    for (QRegularExpressionMatch m = text.match(svg); m.hasMatch(); m = text.match(svg, m.capturedStart() + 1)) {
      const QString font = QString::number(m.captured(2).toDouble() * scale, 'g', 3);
      svg.replace(m.capturedStart(), m.capturedLength(),
                  m.captured(1) + font + m.captured(3) + shown.toHtmlEscaped() + QStringLiteral("</text>"));
    }
  }
  const QByteArray drawing = svg.toUtf8();
  // Fits the drawing's own proportions into the box: one of 300 x 600 in a box of 200 x 200 is
  // rendered at 100 x 200.
  const QSize fitted = QSvgRenderer(drawing).defaultSize().scaled(size, Qt::KeepAspectRatio);
  const QPixmap pm = renderedSvg(drawing, fitted, qApp->devicePixelRatio());
  return pm.isNull() ? imageNamed(name, size) : pm;
}

// The scroll area's content: as many cells as pictures, each as wide as
// the visible part, so that one picture shows at a time.
class GuideStrip final : public QWidget {
 public:
  GuideStrip(QScrollArea* area, QWidget* parent) : QWidget(parent), area_(area) {}
  // Finds the cells by the object name that buildGuide gives them, so the two names must stay the
  // same. With a viewport of 200 x 200 and five cells the strip becomes 1000 x 200, which leaves a
  // scroll range of 0 to 800, and page n begins at n * 200.
  void fitCells() {
    const QSize cell = area_->viewport()->size();
    const auto cells = findChildren<QWidget*>(QStringLiteral("MyCollectionViewCell"), Qt::FindDirectChildrenOnly);
    for (QWidget* c : cells) c->setFixedSize(cell);
    setFixedSize(cell.width() * static_cast<int>(cells.size()), cell.height());
  }

 private:
  QScrollArea* area_;
};

}  // namespace

// The position in this list is the page number. buildGuide, viewDidLoad and showGuidePage take
// their count from it, so a picture added here gets its cell, its dot and its place in the scroll
// range.
const QStringList& NumberCode_ViewController::imageArray() {
  static const QStringList names = {QStringLiteral("w1.png"), QStringLiteral("w2.png"), QStringLiteral("w3.png"),
                                    QStringLiteral("w4.png"), QStringLiteral("w5.png")};
  return names;
}

NumberCode_ViewController::NumberCode_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::NumberCode_ViewController>()) {
  ui_->setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("linking")));
  for (QWidget* w : {static_cast<QWidget*>(ui_->headerBar), static_cast<QWidget*>(ui_->Connect_View)})
    w->setAttribute(Qt::WA_StyledBackground, true);
  buildGuide();
  // Comes after buildGuide so that the labels made there are covered too. Plain text keeps a label
  // from reading markup in what it shows, which matters for the code, as that comes from a service
  // reply.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  ui_->lbl_OTP->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ui_->Connect_View->hide();
  setButtonImage(ui_->btn_back, QStringLiteral("backIcon"));
  ui_->btn_back->setToolTip(Tr::L("Back"));
  setButtonImage(ui_->btn_copy, QStringLiteral("copyIcon"));
  for (QPushButton* b : findChildren<QPushButton*>()) b->setCursor(Qt::PointingHandCursor);

  connect(ui_->btn_back, &QPushButton::clicked, this, &NumberCode_ViewController::Back_Action);
  connect(ui_->btn_copy, &QPushButton::clicked, this, &NumberCode_ViewController::copy_btn_Action);
}

// The observer added in viewDidLoad captures this, so it has to go before the object does. The
// destructor is defined here because the unique_ptr needs the complete Ui class, which the header
// only declares.
NumberCode_ViewController::~NumberCode_ViewController() { ctx_.notifications.removeObserver(this); }

void NumberCode_ViewController::buildGuide() {
  auto* holder = ui_->guideHolder;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  imageslidercollectionview = new QScrollArea(holder);
  imageslidercollectionview->setObjectName(QStringLiteral("imageslidercollectionview"));
  imageslidercollectionview->setFrameShape(QFrame::NoFrame);
  imageslidercollectionview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  imageslidercollectionview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The strip keeps the size fitCells gives it; a resizable widget would be sized by the scroll
  // area instead.
  imageslidercollectionview->setWidgetResizable(false);
  auto* strip = new GuideStrip(imageslidercollectionview, imageslidercollectionview);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < imageArray().size(); ++i) {
    auto* cell = new QWidget(strip);
    cell->setObjectName(QStringLiteral("MyCollectionViewCell"));
    auto* cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    auto* displayimage = new QLabel(cell);
    displayimage->setObjectName(QStringLiteral("displayimage"));
    displayimage->setAlignment(Qt::AlignCenter);
    displayimage->setProperty("imageName", imageArray()[i]);
    displayimage->setPixmap(guideImage(imageArray()[i], QSize(200, 200)));
    cellLayout->addWidget(displayimage);
    row->addWidget(cell);
  }
  imageslidercollectionview->setWidget(strip);
  layout->addWidget(imageslidercollectionview, 1);
  sliderPage = new PageIndicator(holder);
  sliderPage->setObjectName(QStringLiteral("sliderPage"));
  layout->addWidget(sliderPage);
  // Pictures are dragged sideways and come to rest on a whole page; the
  // wheel turns one page; a click on a dot goes to its page.
  imageslidercollectionview->viewport()->installEventFilter(this);
  QScrollBar* bar = imageslidercollectionview->horizontalScrollBar();
  // valueChanged fires for every movement, so the dots follow during a drag as well as at its end.
  connect(bar, &QScrollBar::valueChanged, this, &NumberCode_ViewController::scrollViewDidEndDecelerating);
  // The range is the strip's width less the viewport's, so a resized viewport shows up here. From
  // 200 to 250 wide, a strip of 1000 has its range drop from 800 to 750; the refit makes it 1250
  // wide with a range of 1000. That change calls fitCells once more, which sets the same sizes and
  // so ends the cycle.
  connect(bar, &QScrollBar::rangeChanged, this, [strip] { static_cast<GuideStrip*>(strip)->fitCells(); });
  connect(sliderPage, &PageIndicator::pageClicked, this, &NumberCode_ViewController::showGuidePage);
  strip->fitCells();
}

// ---------------------------------------------------------------------------
// Load and appear

void NumberCode_ViewController::viewDidLoad() {
  sliderPage->setNumberOfPages(static_cast<int>(imageArray().size()));
  sliderPage->setCurrentPage(0);
  // Registered once per screen; the destructor takes it back.
  ctx_.notifications.addObserver(this, NotificationNames::WillResignActive,
                                 [this](const Notification&) { willEnterBackground1(); });
  ui_->lbl_Connected->setText(Tr::L("Connection Established"));
  ui_->lbl_Openyourwhatsapp->setText(Tr::L("Open WhatsApp and Follow Steps"));
  ui_->lbl_note_1->setText(Tr::L("1. Copy the code provided."));
  ui_->lbl_note_2->setText(Tr::L("2. When you get a Whatsapp link notification. tap it, confirm, and enter the code."));
  ui_->lbl_note_3->setText(
      Tr::L("Alternatively, go to WhatsApp > Settings > Linked Devices > Link Device. Choose Link with phone number "
            "and enter the code."));
  ui_->btn_copy->setText(Tr::L("COPY CODE"));
  ui_->lbl_title->setText(Tr::L("Authorization Code"));
  ui_->lbl_OTP->setText(LinkFlow::shownPairingCode(ctx_.globals.pairingCode));
  ui_->btn_back->setAccessibleName(Tr::L("Back"));
  ui_->btn_copy->setAccessibleName(Tr::L("COPY CODE"));
  setAccessibleNameShowing(ui_->lbl_OTP, Tr::L("Authorization Code"), ui_->lbl_OTP->text());
  imageslidercollectionview->setAccessibleName(Tr::L("Open WhatsApp and Follow Steps"));
  sliderPage->setAccessibleName(Tr::L("Page"));
  imageslidercollectionview->horizontalScrollBar()->setAccessibleName(Tr::L("Open WhatsApp and Follow Steps"));
  imageslidercollectionview->verticalScrollBar()->setAccessibleName(Tr::L("Open WhatsApp and Follow Steps"));
}

void NumberCode_ViewController::viewWillAppear() {
  // Nothing may start again once the screen was left or the link was made.
  if (left_ || pollInFlight_) return;  // a poll under way arms the next one itself
  timer_qr.start(ctx_.scheduler, LinkFlow::kFirstPollSeconds, false, [this] { pollLinkStatus(); });
}

// ---------------------------------------------------------------------------
// Copy and the guide

void NumberCode_ViewController::copy_btn_Action() {
  // Copies the bare code, without the " - " that the label shows between its parts.
  ctx_.platform.desktop.copyText(ctx_.globals.pairingCode);
  ui_->btn_copy->setText(Tr::L("Code copied"));
  // Runs on a timer of its own, so that copying never disturbs the pending poll in timer_qr.
  copiedTimer_.start(ctx_.scheduler, kCopiedSeconds, false, [this] { ui_->btn_copy->setText(Tr::L("COPY CODE")); });
}

void NumberCode_ViewController::showGuidePage(int page) {
  // Pages run from 0 to 4 with five pictures, so a wheel turn past either end stays on the end
  // page. Setting the scroll bar is enough, since its signal moves the dots.
  const int last = static_cast<int>(imageArray().size()) - 1;
  imageslidercollectionview->horizontalScrollBar()->setValue(std::clamp(page, 0, last) *
                                                             imageslidercollectionview->viewport()->width());
}

bool NumberCode_ViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched != imageslidercollectionview->viewport()) return Screen::eventFilter(watched, event);
  QScrollBar* bar = imageslidercollectionview->horizontalScrollBar();
  // At least 1, because the width is a divisor below and can be 0 before the first layout.
  const int w = std::max(1, imageslidercollectionview->viewport()->width());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The drag is measured from this point and this scroll value, not from the previous move, so
      // rounding can't add up.
      dragFromX_ = static_cast<int>(static_cast<QMouseEvent*>(event)->position().x());
      dragFromValue_ = bar->value();
      return true;
    case QEvent::MouseMove:
      // Moves without a press seen here are left to the viewport.
      if (dragFromX_ < 0) return false;
      // The picture follows the pointer, so the value runs against it: pressed at x = 150 with
      // value 200, a move to x = 120 gives 230.
      bar->setValue(dragFromValue_ - (static_cast<int>(static_cast<QMouseEvent*>(event)->position().x()) - dragFromX_));
      return true;
    case QEvent::MouseButtonRelease:
      if (dragFromX_ < 0) return false;
      dragFromX_ = -1;
      // Rounds to the nearest page: at a width of 200, value 290 gives 390 / 200 = 1, and 310
      // gives 410 / 200 = 2.
      showGuidePage((bar->value() + w / 2) / w);
      return true;
    case QEvent::Wheel: {
      const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
      // A sideways turn wins over an upright one. A negative step goes to the next page, a
      // positive one back, by one page however large the step is.
      const int step = delta.x() != 0 ? delta.x() : delta.y();
      if (step != 0) showGuidePage(bar->value() / w + (step < 0 ? 1 : -1));
      // Taken even when the step is 0, so that the scroll area never scrolls by its own amount and
      // stops between pages.
      return true;
    }
    default:
      return false;
  }
}

void NumberCode_ViewController::scrollViewDidEndDecelerating() {
  const double w = imageslidercollectionview->viewport()->width();
  if (w <= 0) return;
  const double x = imageslidercollectionview->horizontalScrollBar()->value();
  // Gives the page that fills more than half of the view: at a width of 200, x = 290 gives
  // floor(0.95) + 1 = 1 and x = 300 gives 2. floor matters at the start, where x = 0 gives -0.5: a
  // plain cast would make that 0 and report page 1 instead of 0.
  sliderPage->setCurrentPage(static_cast<int>(std::floor((x - w / 2) / w)) + 1);
}

// ---------------------------------------------------------------------------
// The poll

void NumberCode_ViewController::pollLinkStatus() {
  if (left_) return;
  if (!ctx_.client.isNetworkReachable()) {
    dismissProgress(0.1);
    showAlert(Tr::L("Please check network connection."), QString());
    return;
  }
  pollInFlight_ = true;
  callService(Endpoints::userInfo(), ctx_.linkStatus.check(
                                         [this](const LinkState& state) {
                                           pollInFlight_ = false;
                                           if (left_) return;
                                           if (state.isLinked()) {
                                             linked();
                                             return;
                                           }
                                           timer_qr.start(ctx_.scheduler, LinkFlow::kPollSeconds, false,
                                                          [this] { pollLinkStatus(); });
                                         },
                                         [this] {
                                           pollInFlight_ = false;
                                           if (!left_) showLinkError();
                                         }));
}

void NumberCode_ViewController::linked() {
  left_ = true;
  timer_qr.stop();
  ui_->Connect_View->show();
  ui_->Connect_View->raise();
  LinkFlow::announceLinkedAtRoot(ctx_, this);
}

void NumberCode_ViewController::showLinkError() {
  timer_qr.stop();
  dismissProgress(0.1);
  // The alert may be answered after the screen is gone, so its handler checks a guarded pointer
  // and carries its own copy of the navigator.
  QPointer<NumberCode_ViewController> self(this);
  Navigator* navigator = ctx_.navigator;
  AlertCenter::of(this)->present({Tr::L("Got Error"),
                                  Tr::L("Please Try after sometime."),
                                  {{Tr::L("Ok"), AlertActionStyle::Default, [self, navigator] {
                                      if (self) {
                                        self->left_ = true;
                                        // Stopped again because the screen may have appeared anew
                                        // while the alert was up, and left_ was not yet set to
                                        // hold back a new poll.
                                        self->timer_qr.stop();
                                      }
                                      LinkFlow::popToRoot(navigator);
                                    }}}});
}

void NumberCode_ViewController::Back_Action() {
  // left_ comes first so that a reply still under way finds it set. Where the pop leads depends on
  // phoneConnected, which the latest successful poll wrote.
  left_ = true;
  timer_qr.stop();
  progress().dismiss();
  LinkFlow::leaveWaitingScreen(ctx_, this);
}

// ---------------------------------------------------------------------------
// Background and the lock

// The lock routing of the return puts the lock over this screen while the
// stack still holds it.
void NumberCode_ViewController::willEnterBackground1() { LinkFlow::markOnShow(ctx_, this); }

}  // namespace qm
