#include "shell/Main_ViewController.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QSysInfo>
#include <QUrl>
#include <cmath>

#include "app/ScreenIds.h"
#include "app/SupportMail.h"
#include "base/BuildConfig.h"
#include "base/Localization.h"
#include "shell/SideMenuModel.h"
#include "ui/AnimationTiming.h"
#include "ui/ShareSheet.h"
#include "ui/Theme.h"

namespace qm {

namespace {

// How far the pointer moves before a press becomes a pan (or a scroll).
constexpr double kPanSlop = 10;

// The black shade between the content and the menu.
class MenuShade final : public QWidget {
 public:
  explicit MenuShade(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sideMenuShadowView"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
  }
  double alpha = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QColor c = Theme::color(u"menuShade");
    c.setAlphaF(static_cast<float>(alpha));
    QPainter(this).fillRect(rect(), c);
  }
};

const QString kPrivacyPath = QStringLiteral("/AppPolicy/Vantory%20Varirid%20Online.html");
const QString kTermsPath = QStringLiteral("/AppPolicy/Vantory_Varirid_Online_TermsofuseandAgreement-V2.pdf");

}  // namespace

Main_ViewController::Main_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), offset_(geometry.closedOffset()) {}

Main_ViewController::~Main_ViewController() {
  if (qApp) qApp->removeEventFilter(this);
}

void Main_ViewController::viewDidLoad() {
  // 1. The shade, hidden while it is clear so that the content takes the
  // pointer.
  auto* shade = new MenuShade(this);
  shade->setGeometry(rect());
  shade->hide();
  sideMenuShadowView_ = shade;

  // 2. The menu is made the first time it opens (or a choice is made
  // through it): a start that never opens it does not build its rows.

  // 3. The pointer (pan and tap) over the whole container, and the keys.
  qApp->installEventFilter(this);
  openShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
  openShortcut_->setContext(Qt::WindowShortcut);
  connect(openShortcut_, &QShortcut::activated, this, [this] {
    if (!isVisible()) return;
    const bool opening = !isExpanded_;
    revealSideMenu();
    if (opening && sideMenuViewController_) sideMenuViewController_->focusSelectedRow();
  });
  closeShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  closeShortcut_->setContext(Qt::WindowShortcut);
  closeShortcut_->setEnabled(false);
  connect(closeShortcut_, &QShortcut::activated, this, [this] {
    if (isVisible()) sideMenuState(false);
  });

  // 4. The contact list.
  showContent(ScreenId::home);
}

SideMenuViewController* Main_ViewController::sideMenu() {
  if (sideMenuViewController_ || !ctx_.navigator) return sideMenuViewController_;
  auto* menu = qobject_cast<SideMenuViewController*>(ctx_.navigator->instantiate(ScreenId::sideMenu));
  if (!menu) return nullptr;
  sideMenuViewController_ = menu;
  menu->defaultHighlightedCell = 0;
  menu->delegate = this;
  menu->setParent(this);
  menu->loadIfNeeded();
  menu->hide();
  // Above the shade, which is above the content.
  if (sideMenuShadowView_) sideMenuShadowView_->raise();
  menu->raise();
  layoutMenu();
  return menu;
}

void Main_ViewController::viewWillAppear() {
  if (content_) content_->viewWillAppear();
}

void Main_ViewController::viewDidAppear() {
  appeared_ = true;
  if (content_) content_->viewDidAppear();
}

void Main_ViewController::viewWillDisappear() {
  if (content_) content_->viewWillDisappear();
}

void Main_ViewController::viewDidDisappear() {
  appeared_ = false;
  if (content_) content_->viewDidDisappear();
}

// ---------------------------------------------------------------------------
// Content

void Main_ViewController::showContent(const QString& identifier) {
  for (QObject* child : children()) {
    auto* screen = qobject_cast<Screen*>(child);
    if (!screen || screen->property("tag").toInt() != kContentTag) continue;
    if (appeared_) screen->viewWillDisappear();
    screen->hide();
    if (appeared_) screen->viewDidDisappear();
    screen->setProperty("tag", QVariant());
    screen->deleteLater();
  }
  content_ = nullptr;
  if (!ctx_.navigator) return;
  auto* screen = qobject_cast<Screen*>(ctx_.navigator->instantiate(identifier));
  if (!screen) {
    qWarning("the side menu has no screen %s", qPrintable(identifier));
    return;
  }
  screen->setProperty("tag", kContentTag);
  screen->setParent(this);
  screen->setGeometry(rect());
  screen->lower();
  content_ = screen;
  screen->loadIfNeeded();
  if (appeared_) screen->viewWillAppear();
  screen->show();
  if (appeared_) screen->viewDidAppear();
  if (sideMenuShadowView_) sideMenuShadowView_->raise();
  if (sideMenuViewController_) sideMenuViewController_->raise();
}

// ---------------------------------------------------------------------------
// The menu's motion

void Main_ViewController::revealSideMenu() { sideMenuState(!isExpanded_); }

void Main_ViewController::showLockSettings() {
  // Through the menu, so that its row is the chosen one.
  if (SideMenuViewController* menu = sideMenu())
    menu->didSelectRow(static_cast<int>(SideMenuRow::passcode));
  else
    showContent(ScreenId::setting);
}

void Main_ViewController::sideMenuState(bool expanded) {
  // The open menu takes the keyboard from where it was (the menu button,
  // a row) and gives it back there when it closes.
  if (expanded) sideMenu();
  QWidget* focus = QApplication::focusWidget();
  if (expanded && focus && isAncestorOf(focus) && sideMenuViewController_ &&
      !sideMenuViewController_->isAncestorOf(focus))
    focusBeforeMenu_ = focus;
  if (sideMenuViewController_) sideMenuViewController_->show();
  if (expanded && sideMenuViewController_ && focus && isAncestorOf(focus)) sideMenuViewController_->focusSelectedRow();
  if (sideMenuShadowView_) sideMenuShadowView_->show();
  closeShortcut_->setEnabled(expanded);
  animFromOffset_ = offset_;
  animToOffset_ = geometry.offsetFor(expanded);
  animFromShade_ = shadeAlpha_;
  animToShade_ = expanded ? kMenuShadeOpen : 0.0;
  animStart_ = ctx_.scheduler.now();
  auto frame = [this, expanded] {
    const double t = std::chrono::duration<double>(ctx_.scheduler.now() - animStart_).count();
    if (t >= kMenuAnimationSeconds) {
      animation_.stop();
      setOffset(animToOffset_);
      setShadeAlpha(animToShade_);
      isExpanded_ = expanded;
      if (!expanded && sideMenuViewController_) {
        // A closed menu takes no focus; focus goes back to the content.
        const bool hadFocus = sideMenuViewController_->isAncestorOf(QApplication::focusWidget());
        sideMenuViewController_->hide();
        QPointer<QWidget> before = std::exchange(focusBeforeMenu_, nullptr);
        if (hadFocus && before && before->isVisible() && before->isEnabled())
          before->setFocus(Qt::OtherFocusReason);
        else if (hadFocus && content_)
          content_->setFocus(Qt::OtherFocusReason);
      }
      return;
    }
    const double spring = springValue(Spring{1.0, 0.0}, kMenuAnimationSeconds, t);
    setOffset(animFromOffset_ + (animToOffset_ - animFromOffset_) * spring);
    const double plain = curveValue(AnimationCurve::easeInOut, t / kMenuAnimationSeconds);
    setShadeAlpha(animFromShade_ + (animToShade_ - animFromShade_) * plain);
  };
  animation_.start(ctx_.scheduler, kFrameSeconds, true, frame);
}

void Main_ViewController::setOffset(double offset) {
  offset_ = offset;
  layoutMenu();
}

void Main_ViewController::setShadeAlpha(double alpha) {
  shadeAlpha_ = alpha;
  auto* shade = static_cast<MenuShade*>(sideMenuShadowView_);
  if (!shade) return;
  shade->alpha = alpha;
  // A clear shade lets the pointer through to the content.
  shade->setVisible(alpha > 0.0);
  shade->update();
}

void Main_ViewController::layoutMenu() {
  if (!sideMenuViewController_) return;
  sideMenuViewController_->setGeometry(static_cast<int>(std::lround(offset_)), 0,
                                       static_cast<int>(geometry.revealWidth), height());
}

void Main_ViewController::resizeEvent(QResizeEvent* event) {
  Screen::resizeEvent(event);
  if (content_) content_->setGeometry(rect());
  if (sideMenuShadowView_) sideMenuShadowView_->setGeometry(rect());
  // A new size keeps the menu where it is: open at 0, closed well beyond
  // the left edge.
  if (!animation_.isActive() && !pan_.draggingIsEnabled()) offset_ = geometry.offsetFor(isExpanded_);
  layoutMenu();
}

// ---------------------------------------------------------------------------
// The pointer

bool Main_ViewController::receivesPointer(QWidget* target) const {
  return target && isVisible() && (target == this || isAncestorOf(target));
}

bool Main_ViewController::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      auto* target = qobject_cast<QWidget*>(watched);
      if (!receivesPointer(target)) return false;
      return handlePointer(target, event);
    }
    default:
      return false;
  }
}

bool Main_ViewController::handlePointer(QWidget* target, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF at = mapFromGlobal(mouse->globalPosition());
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      if (mouse->button() != Qt::LeftButton || !gestureEnabled) return false;
      // A press nobody takes travels up the parents and passes here again:
      // the first widget it reached decides.
      if (pointer_ != Pointer::idle && pressTarget_ && target->isAncestorOf(pressTarget_) &&
          mouse->globalPosition() == pressGlobal_)
        return false;
      pressTarget_ = target;
      pressGlobal_ = mouse->globalPosition();
      pressInsideMenu_ = sideMenuViewController_ &&
                         (target == sideMenuViewController_ || sideMenuViewController_->isAncestorOf(target));
      // A press inside the menu is the menu's own: no pan, no tap.
      pointer_ = pressInsideMenu_ ? Pointer::ignored : Pointer::pressed;
      pressX_ = at.x();
      pressY_ = at.y();
      velocity_.reset(ctx_.scheduler.now(), at.x());
      return false;
    }
    case QEvent::MouseMove: {
      if (!(mouse->buttons() & Qt::LeftButton)) return false;
      if (pointer_ == Pointer::pressed) {
        velocity_.add(ctx_.scheduler.now(), at.x());
        const double dx = at.x() - pressX_;
        const double dy = at.y() - pressY_;
        if (std::abs(dy) >= kPanSlop && std::abs(dy) > std::abs(dx)) {
          pointer_ = Pointer::ignored;  // a vertical motion: the content scrolls
          return false;
        }
        if (std::abs(dx) < kPanSlop) return false;
        panBegan(target);
        if (pointer_ != Pointer::panning) return false;
      } else if (pointer_ == Pointer::panning) {
        velocity_.add(ctx_.scheduler.now(), at.x());
      } else {
        return false;
      }
      if (auto frame = pan_.changed(at.x() - pressX_)) {
        if (frame->offset) setOffset(*frame->offset);
        setShadeAlpha(frame->shadeAlpha);
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (mouse->button() != Qt::LeftButton) return false;
      const Pointer was = pointer_;
      pointer_ = Pointer::idle;
      if (was == Pointer::panning) {
        if (auto open = pan_.ended(offset_)) sideMenuState(*open);
        return true;
      }
      if (was == Pointer::pressed && isExpanded_) {
        // A tap outside the open menu closes it and does nothing else.
        sideMenuState(false);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void Main_ViewController::panBegan(QWidget* target) {
  switch (pan_.began(velocity_.velocity(), isExpanded_)) {
    case SideMenuPan::Start::none:
    case SideMenuPan::Start::cancel:
      pointer_ = Pointer::ignored;
      return;
    case SideMenuPan::Start::fling:
      pointer_ = Pointer::panning;
      sideMenuState(!isExpanded_);
      break;
    case SideMenuPan::Start::drag:
      pointer_ = Pointer::panning;
      animation_.stop();
      if (SideMenuViewController* menu = sideMenu()) menu->show();
      break;
  }
  // The pan takes the pointer: the control under the press is not clicked.
  if (auto* button = qobject_cast<QAbstractButton*>(target)) button->setDown(false);
}

// ---------------------------------------------------------------------------
// Menu choices

void Main_ViewController::selectedCell(int row) {
  Navigator* nav = ctx_.navigator;
  switch (static_cast<SideMenuRow>(row)) {
    case SideMenuRow::home:
      showContent(ScreenId::home);
      break;
    case SideMenuRow::detox:
      showContent(ScreenId::home);
      if (nav) nav->present(ScreenId::detox);
      break;
    case SideMenuRow::passcode:
      showContent(ScreenId::setting);
      break;
    case SideMenuRow::liveSupport:
      ctx_.platform.keyboard.enabled = false;
      ctx_.platform.keyboard.toolbarEnabled = false;
      if (nav) nav->present(ScreenId::supportChat);
      break;
    case SideMenuRow::support:
      sendSupportMail();
      break;
    case SideMenuRow::rateUs:
      // The desktop has no review prompt: rating happens on the store page.
      openOutside(ctx_.config.appStorePage);
      break;
    case SideMenuRow::moreApps:
      openOutside(ctx_.config.makerStorePage);
      break;
    case SideMenuRow::privacyPolicy:
      openOutside(ctx_.config.policySite + kPrivacyPath);
      break;
    case SideMenuRow::termsOfUsage:
      openOutside(ctx_.config.policySite + kTermsPath);
      break;
    case SideMenuRow::share:
      shareApp();
      break;
    case SideMenuRow::likeUs: {
      const QUrl store = webPageAddress(ctx_.config.appStorePage);
      if (store.isValid() && nav)
        nav->present(ScreenId::web, [store](QWidget* web) {
          web->setProperty("pageAddress", store);
          web->setProperty("pagetitle", QStringLiteral("Quillmark"));
        });
      break;
    }
  }
  // Closing comes after the choice's own presentation has started.
  QPointer<Main_ViewController> self(this);
  ctx_.scheduler.post([self] {
    if (self) self->sideMenuState(false);
  });
}

void Main_ViewController::openOutside(const QString& address) {
  const QUrl url = webPageAddress(address);
  if (url.isValid()) openInBrowser(this, ctx_, url);
}

void Main_ViewController::sendSupportMail() {
  const QString body = supportMailBody(Tr::L("Write your message/issue here."), QStringLiteral(QM_BUILD_VERSION),
                                       ctx_.credentials.deviceIdentity(), QSysInfo::prettyProductName());
  openMail(this, ctx_, supportMailUrl(ctx_.config.supportMail, body));
}

void Main_ViewController::shareApp() {
  presentShareSheet(this, ctx_, Tr::L("Share with Friend"), ctx_.config.appStorePage);
}

}  // namespace qm
