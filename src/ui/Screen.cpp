#include "ui/Screen.h"

#include "ui/Alerts.h"

namespace qm {

Screen::Screen(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setAttribute(Qt::WA_StyledBackground, true);
}

void Screen::loadIfNeeded() {
  if (loaded_) return;
  loaded_ = true;
  viewDidLoad();
}

ProgressHUD& Screen::progress() {
  if (!hud_) hud_ = new ProgressHUD(this, ctx_.scheduler);
  return *hud_;
}

void Screen::showProgress() { progress().showInRoot(); }

void Screen::dismissProgress(double afterSeconds) { progress().dismissAfter(afterSeconds); }

void Screen::showAlert(const QString& title, const QString& message) { qm::showAlert(this, title, message); }

void Screen::callService(const ServiceRequest& request, CallHandlers handlers) {
  runServiceCall(ctx_.client, *this, this, request, std::move(handlers));
}

QObject* enclosingOffering(QWidget* from, const char* method) {
  const QByteArray signature = QMetaObject::normalizedSignature(method);
  for (QWidget* w = from->parentWidget(); w; w = w->parentWidget())
    if (w->metaObject()->indexOfMethod(signature.constData()) >= 0) return w;
  return nullptr;
}

}  // namespace qm
