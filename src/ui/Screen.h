#pragma once
// Base of every screen: the lifecycle the navigation stack drives, the
// screen's progress overlay, and the standard alert.
#include <QWidget>

#include "app/AppContext.h"
#include "ui/ProgressHUD.h"

namespace qm {

class Screen : public QWidget, public CallPresenter {
  Q_OBJECT
 public:
  explicit Screen(AppContext& ctx, QWidget* parent = nullptr);

  AppContext& context() const { return ctx_; }
  // The screen identifier it was created under.
  QString identifier() const { return objectName(); }

  // Lifecycle, called by the navigation stack (tests call them directly).
  // loadIfNeeded() runs viewDidLoad() once.
  void loadIfNeeded();
  bool isLoaded() const { return loaded_; }
  virtual void viewDidLoad() {}
  virtual void viewWillAppear() {}
  virtual void viewDidAppear() {}
  virtual void viewWillDisappear() {}
  virtual void viewDidDisappear() {}

  // A screen that covers the whole app until it leaves by itself (the lock
  // screen and the screens it opens): while one is in the stack, screens
  // pushed by others go below it, an anonymous pop does not take it, and
  // alerts of the screens below it wait.
  virtual bool coversStack() const { return false; }

  // CallPresenter: progress overlay and the one-button alert.
  void showProgress() override;
  void dismissProgress(double afterSeconds) override;
  void showAlert(const QString& title, const QString& message) override;

  ProgressHUD& progress();
  // A call of the screen's is on its way (its overlay is up): an action
  // that would start another (Next, Save, Send) waits until it has ended.
  bool isCallRunning() const { return hud_ && hud_->isBusy(); }

  // The standard call pattern with this screen's overlay and alerts.
  void callService(const ServiceRequest& request, CallHandlers handlers);

  // Puts the focus on `field` (the first field of a form, as the screen
  // appears, or the control that had it when the screen was covered), so
  // that what is typed at once goes there; while an overlay that holds the
  // keyboard (an alert) has it, once the overlay goes.
  void focusFirstField(QWidget* field);

 protected:
  // Whether the screen's form scrolls as a whole where it is taller than
  // the window (a small laptop screen, a large scale factor). Screens that
  // fill the window with a scrolling view of their own (the container, the
  // side menu, the chat, a web page) return false.
  virtual bool scrollsWhenTaller() const { return true; }

  AppContext& ctx_;

 private:
  // Moves the form's layout into a scroll area that fills the screen.
  void wrapFormInScrollArea();

  ProgressHUD* hud_ = nullptr;
  bool loaded_ = false;
};

// The nearest widget enclosing `from` that offers the slot `method`
// ("revealSideMenu()"), or nullptr: how a content screen reaches the
// container it is shown in.
QObject* enclosingOffering(QWidget* from, const char* method);

}  // namespace qm
