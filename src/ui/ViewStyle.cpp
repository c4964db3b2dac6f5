/*
 * Visual attributes are kept as dynamic properties on ordinary widgets and turned into style sheet
 * text or fonts. The setters store a value and apply it at once; applyLayoutAttributes() does the
 * same for values that were put on a widget tree directly. What depends on size, such as shrunken
 * button titles and elided labels, is redone by event filters that the watched widget owns. The
 * rest is a label with a copy menu, an opaque background fill and helpers for accessible names.
 */
#include "ui/ViewStyle.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGestureEvent>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTapAndHoldGesture>

#include "base/Localization.h"

namespace qm {
namespace {

// The setters, the readers and applyLayoutAttributes() meet only through these property names, so
// a changed spelling would silently cut off values stored under the old one.
constexpr const char* kRadius = "cornerRadius";
constexpr const char* kWidth = "boarderWidth";
constexpr const char* kColor = "bordercolor";
constexpr const char* kShrink = "adjustFontSizeToWidth";
constexpr const char* kBaseFont = "qmBaseFontPixels";

const QString kBlockStart = QStringLiteral("/*layer*/");
const QString kBlockEnd = QStringLiteral("/*end layer*/");

// An unset property reads as 0, which applyLayerStyle() treats as no radius or no border.
double numberProperty(const QWidget* v, const char* name) {
  const QVariant p = v->property(name);
  return p.isValid() ? p.toDouble() : 0.0;
}

// The layer's radius and border live in a generated block of the view's own
// style sheet, so that they combine with whatever else the sheet holds.
void applyLayerStyle(QWidget* v) {
  QString sheet = v->styleSheet();
  const qsizetype b = sheet.indexOf(kBlockStart);
  // The old block goes first, so repeated calls replace it instead of piling up. A block without
  // its end mark is cut to the end of the sheet.
  if (b >= 0) {
    const qsizetype e = sheet.indexOf(kBlockEnd, b);
    sheet.remove(b, (e >= 0 ? e + kBlockEnd.size() : sheet.size()) - b);
  }
  sheet = sheet.trimmed();
  QStringList decl;
  const double r = numberProperty(v, kRadius);
  const double w = numberProperty(v, kWidth);
  if (r > 0) decl << QStringLiteral("border-radius: %1px;").arg(r);
  if (w > 0) {
    // Without a colour set this is transparent: the border takes up its width but is not seen.
    const QColor c = borderColor(v);
    decl << QStringLiteral("border: %1px solid rgba(%2, %3, %4, %5);")
                .arg(w)
                .arg(c.red())
                .arg(c.green())
                .arg(c.blue())
                .arg(c.alpha());
  }
  // With radius and width both zero no block is written, so the removal above is what clears an
  // earlier style.
  if (!decl.isEmpty()) {
    v->setAttribute(Qt::WA_StyledBackground, true);
    // Bare declarations would reach the children as well: the block names
    // the view itself.
    if (v->objectName().isEmpty())
      v->setObjectName(QStringLiteral("layer_%1").arg(reinterpret_cast<quintptr>(v), 0, 16));
    // The selector holds the name as it is now; after a later rename it stops matching until the
    // style is applied again. Radius 8 alone on a view named box gives `#box { border-radius: 8px;
    // }`.
    const QString block = u'#' + v->objectName() + QStringLiteral(" { ") + decl.join(u' ') + QStringLiteral(" }");
    sheet += (sheet.isEmpty() ? QString() : QStringLiteral("\n")) + kBlockStart + block + kBlockEnd;
  }
  v->setStyleSheet(sheet);
}

// Fits a button's title into its width by shrinking the font, never below
// half of the size the button had when shrinking was switched on.
class TitleFitter final : public QObject {
 public:
  using QObject::QObject;

  static void fit(QAbstractButton* b) {
    if (!b->property(kShrink).toBool()) return;
    QFont f = b->font();
    const int base = b->property(kBaseFont).toInt();
    if (base <= 0) return;
    // Keeps 16 pixels free for the margins, and 4 between icon and title: a button 120 wide with a
    // 20-pixel icon leaves 120 - 16 - 24 = 80.
    const int available = b->width() - 16 - (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
    // Starts from the base size rather than the current one, so that the title grows again when
    // the button widens.
    int px = base;
    const int minimum = qMax(1, base / 2);
    // With a base of 18 the sizes 18 down to 10 are measured; if none fits, 9 is used even if the
    // title is still too wide.
    for (; px > minimum; --px) {
      f.setPixelSize(px);
      if (QFontMetrics(f).horizontalAdvance(b->text()) <= available) break;
    }
    f.setPixelSize(px);
    if (f != b->font()) b->setFont(f);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
      if (auto* b = qobject_cast<QAbstractButton*>(watched)) fit(b);
    return false;
  }
};

}  // namespace

double cornerRadius(const QWidget* view) { return numberProperty(view, kRadius); }

void setCornerRadius(QWidget* view, double radius) {
  view->setProperty(kRadius, radius);
  applyLayerStyle(view);
}

double boarderWidth(const QWidget* view) { return numberProperty(view, kWidth); }

void setBoarderWidth(QWidget* view, double width) {
  view->setProperty(kWidth, width);
  applyLayerStyle(view);
}

QColor borderColor(const QWidget* view) {
  const QVariant c = view->property(kColor);
  return c.isValid() ? c.value<QColor>() : QColor(Qt::transparent);
}

void setBorderColor(QWidget* view, const QColor& color) {
  // A styled view's own property setter comes back here: write it once.
  if (view->property(kColor) != QVariant(color)) view->setProperty(kColor, color);
  applyLayerStyle(view);
}

bool adjustFontSizeToWidth(const QAbstractButton* button) { return button->property(kShrink).toBool(); }

void setAdjustFontSizeToWidth(QAbstractButton* button, bool on) {
  button->setProperty(kShrink, on);
  // The base is recorded once. Reading it again on a later call could take an already shrunken
  // font for the full size.
  if (!button->property(kBaseFont).isValid()) {
    const QFont f = button->font();
    // A font set in points has no pixel size (-1), so it is converted at 96 dots per inch: 12
    // points give 16 pixels.
    const int px = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * 4.0 / 3.0);
    button->setProperty(kBaseFont, px);
  }
  if (!button->findChild<TitleFitter*>(QString(), Qt::FindDirectChildrenOnly))
    button->installEventFilter(new TitleFitter(button));
  if (on) {
    TitleFitter::fit(button);
  } else {
    // Switching off brings back the recorded base size.
    QFont f = button->font();
    f.setPixelSize(button->property(kBaseFont).toInt());
    button->setFont(f);
  }
}

void setAccessibleScrollName(QAbstractScrollArea* area, const QString& name) {
  area->setAccessibleName(name);
  // The scroll bars are widgets of their own to assistive tools and do not take over the area's
  // name.
  area->verticalScrollBar()->setAccessibleName(name);
  area->horizontalScrollBar()->setAccessibleName(name);
}

void applyLayoutAttributes(QWidget* root) {
  QList<QWidget*> all = root->findChildren<QWidget*>();
  // findChildren() leaves out the root itself.
  all.prepend(root);
  for (QWidget* w : all) {
    // Widgets with none of these properties are passed over, which leaves their style sheets
    // untouched.
    if (w->property(kRadius).isValid() || w->property(kWidth).isValid() || w->property(kColor).isValid())
      applyLayerStyle(w);
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->property(kShrink).isValid())
      setAdjustFontSizeToWidth(b, b->property(kShrink).toBool());
  }
}

buttonStyle::buttonStyle(QWidget* parent) : QPushButton(parent) {}

void buttonStyle::setBordercolor(const QColor& color) {
  // Stored before the call, because setBorderColor() compares the property with the new colour,
  // and an equal value is what stops the setters from calling each other again.
  bordercolor_ = color;
  setBorderColor(this, color);
}

CopyableLabel::CopyableLabel(QWidget* parent) : QLabel(parent) { setUp(); }

CopyableLabel::CopyableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setUp(); }

void CopyableLabel::setUp() {
  setAttribute(Qt::WA_AcceptTouchEvents, true);
  grabGesture(Qt::TapAndHoldGesture);
  // With this policy Qt calls contextMenuEvent(), so a right click or the menu key opens the same
  // menu as a long press.
  setContextMenuPolicy(Qt::DefaultContextMenu);
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("editMenu"));
  QAction* copyAction = menu_->addAction(Tr::L("Copy"));
  connect(copyAction, &QAction::triggered, this, &CopyableLabel::copy);
}

bool CopyableLabel::isEditMenuVisible() const { return menu_->isVisible(); }

void CopyableLabel::longPressed() {
  setFocus(Qt::OtherFocusReason);
  if (isEditMenuVisible()) return;
  // popup() returns at once, so event handling goes on while the menu is open.
  menu_->popup(mapToGlobal(rect().center()));
}

void CopyableLabel::copy() {
  // Takes the label's whole text, not a selection.
  QApplication::clipboard()->setText(text());
  menu_->hide();
}

bool CopyableLabel::event(QEvent* event) {
  if (event->type() == QEvent::Gesture) {
    auto* g = static_cast<QGestureEvent*>(event);
    // Only a completed hold opens the menu; other gesture states go on to QLabel.
    if (QGesture* hold = g->gesture(Qt::TapAndHoldGesture); hold && hold->state() == Qt::GestureFinished) {
      longPressed();
      return true;
    }
  }
  return QLabel::event(event);
}

void CopyableLabel::contextMenuEvent(QContextMenuEvent* event) {
  longPressed();
  // Accepting keeps the event from going on to the parent, which might show a menu of its own.
  event->accept();
}

namespace {

// Fills the area a paint event asks for with the view's background colour
// before the view paints itself.
class OpaqueFill final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* view = static_cast<QWidget*>(watched);
      // The painter lives only inside this block: it must be finished before the view starts its
      // own on the same widget.
      QPainter painter(view);
      painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), view->palette().brush(view->backgroundRole()));
    }
    return false;
  }
};

}  // namespace

void makeOpaque(QWidget* view) {
  // This attribute stops Qt from clearing the background before a paint, so without the fill old
  // pixels could show wherever the view does not paint.
  view->setAttribute(Qt::WA_OpaquePaintEvent);
  view->installEventFilter(new OpaqueFill(view));
}

void prepareControls(QWidget* root, std::initializer_list<std::pair<QWidget*, const char*>> accessibleNames) {
  // Plain text shows characters such as < as they are instead of reading them as markup. Both
  // loops reach only children that exist at the time of the call, so the tree must be built first.
  for (QLabel* label : root->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) b->setCursor(Qt::PointingHandCursor);
  // The names are looked up as translation keys, and the control pointers must not be null.
  for (const auto& [control, name] : accessibleNames) control->setAccessibleName(Tr::L(name));
}

namespace {

// Fits the label's whole text (kept as a property) to its width.
class ElideOnResize final : public QObject {
 public:
  using QObject::QObject;
  static void fit(QLabel* label) {
    const QString whole = label->property("qmWholeText").toString();
    const int width = label->contentsRect().width();
    // Before layout the width may be 0, and eliding to that would lose the text; the next resize
    // fits it.
    label->setText(width > 0 ? label->fontMetrics().elidedText(whole, Qt::ElideRight, width) : whole);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A new font changes the measured width even when the label keeps its size.
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) fit(static_cast<QLabel*>(watched));
    return false;
  }
};

}  // namespace

void setAccessibleNameShowing(QWidget* control, const QString& caption, const QString& shown) {
  const QString value = shown.simplified();
  // Caption "Start" with "08:30" gives "Start: 08:30"; an empty value, or one equal to the
  // caption, gives just "Start".
  control->setAccessibleName(value.isEmpty() || value == caption ? caption : caption + QStringLiteral(": ") + value);
}

void setElidedText(QLabel* label, const QString& text) {
  // The whole text must be stored before fit() reads it. Text set directly with setText() would be
  // overwritten from this property at the next resize.
  label->setProperty("qmWholeText", text);
  // Assistive tools get the full text even while the label shows a shortened one.
  label->setAccessibleName(text);
  if (!label->findChild<ElideOnResize*>(QString(), Qt::FindDirectChildrenOnly))
    label->installEventFilter(new ElideOnResize(label));
  ElideOnResize::fit(label);
}

}  // namespace qm
