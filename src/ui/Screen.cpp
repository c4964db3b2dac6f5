#include "ui/Screen.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Localization.h"
#include "ui/Alerts.h"
#include "ui/Overlay.h"
#include "ui/ViewStyle.h"

namespace qm {

namespace {

// Keeps a scroll bar over the right edge of its scroll area.
class ScrollBarPlacer final : public QObject {
 public:
  ScrollBarPlacer(QScrollBar* bar, QObject* parent) : QObject(parent), bar_(bar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const QWidget* area = static_cast<QWidget*>(watched);
      bar_->setGeometry(area->width() - kWidth, 0, kWidth, area->height());
    }
    return false;
  }

 private:
  static constexpr int kWidth = 8;
  QScrollBar* bar_;
};

// The scroll area's place in the screen's layout. A scroll area sizes its
// page when it gets its resize event, which a hidden screen does not send
// until it shows; the page of a screen laid out before it shows (a test, a
// screen pushed under another) is sized here, so that what depends on the
// width (elided and wrapped texts) has it already.
class ScrollAreaItem final : public QWidgetItem {
 public:
  explicit ScrollAreaItem(QScrollArea* area) : QWidgetItem(area), area_(area) {}

  void setGeometry(const QRect& rect) override {
    QWidgetItem::setGeometry(rect);
    if (area_->isVisible()) return;
    sizePage(area_, rect.size());
  }

  static void sizePage(QScrollArea* area, QSize room) {
    QWidget* page = area->widget();
    if (!page || room.isEmpty()) return;
    QLayout* form = page->layout();
    const int needed =
        form && form->hasHeightForWidth() ? form->totalHeightForWidth(room.width()) : page->minimumSizeHint().height();
    page->resize(room.width(), std::max(room.height(), needed));
    if (form) {
      form->invalidate();
      form->activate();
    }
  }

 private:
  QScrollArea* area_;
};

}  // namespace

Screen::Screen(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setAttribute(Qt::WA_StyledBackground, true);
}

void Screen::loadIfNeeded() {
  if (loaded_) return;
  loaded_ = true;
  if (scrollsWhenTaller()) wrapFormInScrollArea();
  viewDidLoad();
}

// The form's widgets move with their layout into the scroll area's page;
// widgets outside the layout (overlays, popups) stay on the screen. The
// page is as tall as the window unless its content needs more: only then
// does it scroll. A control that takes the focus by Tab is scrolled into
// view by the scroll area.
void Screen::wrapFormInScrollArea() {
  QLayout* form = layout();
  if (!form) return;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("screenPage"));
  page->setLayout(form);
  auto* area = new QScrollArea(this);
  area->setObjectName(QStringLiteral("screenScroll"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page keeps the whole width: its scroll bar lies over its right
  // margin rather than beside it.
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFocusPolicy(Qt::NoFocus);
  area->setStyleSheet(
      QStringLiteral("#screenScroll, #screenScroll > QWidget, #screenPage { background: transparent; }"));
  area->viewport()->setAutoFillBackground(false);
  area->setWidget(page);
  setAccessibleScrollName(area, Tr::L("Page"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addItem(new ScrollAreaItem(area));
  area->lower();
  area->setGeometry(rect());
  // Made while the screen may already show (the first screen of a stack
  // that is on screen): a child made then stays hidden unless shown.
  area->show();
  ScrollAreaItem::sizePage(area, size());

  auto* bar = new QScrollBar(Qt::Vertical, area);
  bar->setObjectName(QStringLiteral("screenScrollBar"));
  bar->setAccessibleName(Tr::L("Page"));
  bar->hide();
  QScrollBar* inner = area->verticalScrollBar();
  connect(inner, &QScrollBar::rangeChanged, bar, [bar, inner](int min, int max) {
    bar->setRange(min, max);
    bar->setPageStep(inner->pageStep());
    bar->setVisible(max > min);
    bar->raise();
  });
  connect(inner, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
  connect(bar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
  area->installEventFilter(new ScrollBarPlacer(bar, area));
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

void Screen::focusFirstField(QWidget* field) {
  if (!field || !field->isVisibleTo(this) || !field->isEnabled()) return;
  // An overlay of this screen's or of the whole window (an alert) keeps the
  // keyboard until it goes; one on the screen being covered gives it up.
  const auto holdsOurKeyboard = [this](const Overlay* overlay) {
    for (const QWidget* w = overlay->parentWidget(); w; w = w->parentWidget())
      if (qobject_cast<const Screen*>(w)) return w == this;
    return true;
  };
  for (QWidget* w = window()->focusWidget(); w; w = w->parentWidget())
    if (auto* overlay = qobject_cast<Overlay*>(w);
        overlay && overlay->takesKeyboard() && overlay->isVisible() && holdsOurKeyboard(overlay)) {
      overlay->giveFocusBackTo(field);
      return;
    }
  field->setFocus(Qt::OtherFocusReason);
}

QObject* enclosingOffering(QWidget* from, const char* method) {
  const QByteArray signature = QMetaObject::normalizedSignature(method);
  for (QWidget* w = from->parentWidget(); w; w = w->parentWidget())
    if (w->metaObject()->indexOfMethod(signature.constData()) >= 0) return w;
  return nullptr;
}

}  // namespace qm
