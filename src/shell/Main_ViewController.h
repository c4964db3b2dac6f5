#pragma once
// The root of the window: one content screen at a time (the contact list or
// the lock settings) filling the container, and the side menu that slides
// in over it from the left above a darkening shade. The menu opens from the
// content's menu button, by dragging it out with the mouse or from the
// keyboard (Ctrl+M); a click outside it, a drag back, Escape or a choice
// close it. The container carries out every menu choice.
#include <QPointer>
#include <memory>

#include "shell/SideMenuPan.h"
#include "shell/SideMenuViewController.h"
#include "ui/Screen.h"

class QShortcut;

namespace qm {

class Main_ViewController : public Screen, public SideMenuViewControllerDelegate {
  Q_OBJECT
 public:
  // The tag of the content screen's view, which marks it for replacement.
  static constexpr int kContentTag = 99;

  explicit Main_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~Main_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidAppear() override;
  void viewWillDisappear() override;
  void viewDidDisappear() override;

  // Replaces the content screen with a new `identifier` screen.
  void showContent(const QString& identifier);
  // Opens the menu (expanded) or closes it, animated.
  void sideMenuState(bool expanded);

  // SideMenuViewControllerDelegate: carries out a menu choice.
  void selectedCell(int row) override;

  Screen* content() const { return content_; }
  // The menu, made the first time it is wanted.
  SideMenuViewController* sideMenu();
  QWidget* shadeView() const { return sideMenuShadowView_; }
  bool isExpanded() const { return isExpanded_; }
  bool draggingIsEnabled() const { return pan_.draggingIsEnabled(); }
  // The menu's offset from the left edge: 0 open, -410 closed.
  double menuOffset() const { return offset_; }
  double shadeAlpha() const { return shadeAlpha_; }
  bool isAnimating() const { return animation_.isActive(); }

  const SideMenuGeometry geometry;
  const bool revealSideMenuOnTop = true;
  const bool gestureEnabled = true;

 public slots:
  // Toggles the menu.
  void revealSideMenu();
  // Shows the lock settings (where notifications are allowed again) as the
  // content, as the menu's "Passcode" row does. A content screen reaches it
  // with enclosingOffering(this, "showLockSettings()").
  void showLockSettings();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 protected:
  // It fills the window with a scrolling view of its own.
  bool scrollsWhenTaller() const override { return false; }

 private:
  // Where the focus was when the menu opened.
  QPointer<QWidget> focusBeforeMenu_;
  void layoutMenu();
  void setOffset(double offset);
  void setShadeAlpha(double alpha);
  bool receivesPointer(QWidget* target) const;
  bool handlePointer(QWidget* target, QEvent* event);
  void panBegan(QWidget* target);
  void openOutside(const QString& address);
  void sendSupportMail();
  void shareApp();

  QPointer<SideMenuViewController> sideMenuViewController_;
  QWidget* sideMenuShadowView_ = nullptr;
  QPointer<Screen> content_;
  QShortcut* openShortcut_ = nullptr;
  QShortcut* closeShortcut_ = nullptr;
  bool isExpanded_ = false;
  bool appeared_ = false;
  double offset_;
  double shadeAlpha_ = 0;

  // The pointer: press, then either a pan (horizontal motion) or a tap.
  enum class Pointer { idle, pressed, panning, ignored };
  Pointer pointer_ = Pointer::idle;
  double pressX_ = 0, pressY_ = 0;
  bool pressInsideMenu_ = false;
  QPointer<QWidget> pressTarget_;
  QPointF pressGlobal_;
  SideMenuPan pan_;
  PointerVelocity velocity_;

  ScopedTimer animation_;
  double animFromOffset_ = 0, animToOffset_ = 0, animFromShade_ = 0, animToShade_ = 0;
  Date animStart_{};
};

}  // namespace qm
