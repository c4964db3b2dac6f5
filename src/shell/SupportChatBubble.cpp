#include "shell/SupportChatBubble.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

#include "app/SupportChatClient.h"
#include "base/Localization.h"

namespace qm {
namespace {

// The widest a text asks to be before it wraps.
constexpr int kWidestLine = 640;

// Lays out `text` in lines of `width`; returns the height and the widest
// line.
QSizeF layOut(const QString& text, const QFont& font, int width, QTextLayout* draw = nullptr) {
  QString lines = text;
  // QTextLayout takes its text as one paragraph and breaks only at separators, so a newline left
  // in place would not start a new line.
  lines.replace(u'\n', QChar::LineSeparator);
  QTextLayout own(lines, font);
  // With `draw` the lines end up in the caller's layout, which must outlive this call to be
  // painted; otherwise a local one serves for measuring alone.
  QTextLayout& layout = draw ? *draw : own;
  if (draw) {
    layout.setText(lines);
    layout.setFont(font);
  }
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  qreal y = 0;
  qreal widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A width of zero or less, possible before the first layout, becomes 1.
    line.setLineWidth(qMax(1, width));
    line.setPosition(QPointF(0, y));
    y += line.height();
    widest = qMax(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return {widest, y};
}

// A style sheet rule that selects on a dynamic property is not matched again when the property
// changes; polishing anew makes it apply.
void repolish(QWidget* w) {
  w->style()->unpolish(w);
  w->style()->polish(w);
}

}  // namespace

SupportChatText::SupportChatText(QWidget* parent) : CopyableLabel(parent) {
  setObjectName(QStringLiteral("lbl_message"));
  setTextFormat(Qt::PlainText);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag the surrounding layouts would not ask for heightForWidth() and wrapped lines
  // could be cut off.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void SupportChatText::setMessageText(const QString& text) {
  setText(text);
  updateGeometry();
  update();
}

int SupportChatText::naturalWidth(int cap) const {
  // Rounded up: at 100 for a text 100.2 wide, the last word would wrap.
  return static_cast<int>(std::ceil(layOut(text(), font(), cap).width()));
}

int SupportChatText::heightForWidth(int width) const {
  // The layouts ask with the row's width; the bubble is narrower (its
  // maximum width), and the text wraps at that.
  if (const QWidget* bubble = parentWidget(); bubble && bubble->layout()) {
    // For example, a bubble capped at 312 with side margins of 12 leaves 288, so a question for
    // 376 is answered for 288. Until fitWidth() has set a cap, Qt's very large default maximum
    // leaves `width` alone.
    const QMargins m = bubble->layout()->contentsMargins();
    const int cap = bubble->maximumWidth() - m.left() - m.right();
    if (cap > 0 && cap < width) width = cap;
  }
  // An empty text still gets the height of one line.
  return qMax(fontMetrics().height(), static_cast<int>(std::ceil(layOut(text(), font(), width).height())));
}

QSize SupportChatText::sizeHint() const {
  const int width = qMax(1, naturalWidth(kWidestLine));
  return {width, heightForWidth(width)};
}

// At most 24 wide and one line high, so a long text does not keep the window from getting narrow.
QSize SupportChatText::minimumSizeHint() const { return {qMin(naturalWidth(kWidestLine), 24), fontMetrics().height()}; }

void SupportChatText::changeEvent(QEvent* event) {
  CopyableLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
}

void SupportChatText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  // Laid out at the present width on every paint, as no line breaks are kept between calls.
  QTextLayout layout;
  layOut(text(), font(), width(), &layout);
  layout.draw(&painter, QPointF(0, 0));
}

SupportChatBubble::SupportChatBubble(QWidget* parent)
    : QWidget(parent), bubble_(new QFrame), text_(new SupportChatText(bubble_)), time_(new QLabel) {
  setObjectName(QStringLiteral("supportChatRow"));
  bubble_->setObjectName(QStringLiteral("bubble"));
  time_->setObjectName(QStringLiteral("lbl_time"));
  time_->setTextFormat(Qt::PlainText);

  auto* inBubble = new QVBoxLayout(bubble_);
  inBubble->setContentsMargins(12, 8, 12, 8);
  inBubble->addWidget(text_);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  column->addWidget(bubble_);
  column->addWidget(time_);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  // configure() finds the column as item 0 of this row, so nothing may be put before it.
  row->addLayout(column);
}

void SupportChatBubble::configure(const SupportMessage& message, const QString& time) {
  const bool fromUser = !message.isFromSupport();
  const QString text = SupportChatClient::shownText(message);
  if (configured_ && id_ == message.id && fromUser_ == fromUser && text_->text() == text && time_->text() == time)
    return;
  id_ = message.id;
  text_->setMessageText(text);
  time_->setText(time);
  const QString sender = fromUser ? Tr::L("You") : Tr::L("Support");
  text_->setAccessibleDescription(time.isEmpty() ? sender : QStringLiteral("%1, %2").arg(sender, time));
  if (!configured_ || fromUser != fromUser_) {
    fromUser_ = fromUser;
    const QString from = fromUser ? QStringLiteral("user") : QStringLiteral("support");
    for (QWidget* w : {static_cast<QWidget*>(bubble_), static_cast<QWidget*>(text_), static_cast<QWidget*>(time_)}) {
      w->setProperty("from", from);
      repolish(w);
    }
    const Qt::Alignment side = fromUser ? Qt::AlignRight : Qt::AlignLeft;
    auto* column = static_cast<QVBoxLayout*>(layout()->itemAt(0)->layout());
    column->setAlignment(bubble_, side);
    column->setAlignment(time_, side);
    time_->setAlignment(side);
  }
  configured_ = true;
  fitWidth();
}

QString SupportChatBubble::text() const { return text_->text(); }

QString SupportChatBubble::time() const { return time_->text(); }

void SupportChatBubble::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitWidth();
}

void SupportChatBubble::fitWidth() {
  const QMargins rowMargins = layout()->contentsMargins();
  // A row 424 wide with margins of 12 leaves 400, and 0.78 of that gives 312.
  const int widest = static_cast<int>((width() - rowMargins.left() - rowMargins.right()) * kWidthShare);
  // A row without a usable width yet keeps its old cap, and an equal cap causes no new layout
  // pass.
  if (widest > 0 && bubble_->maximumWidth() != widest) {
    bubble_->setMaximumWidth(widest);
    text_->updateGeometry();  // its height for a width depends on the bubble's
  }
}

}  // namespace qm
