#pragma once
// One message of the support conversation on screen: a bubble with the text
// (the user's on the right in the accent colour, support's on the left on a
// surface) and its time under it.
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "service/SupportEndpoints.h"
#include "ui/ViewStyle.h"

namespace qm {

// Plain text that wraps at word boundaries and, where a word is longer than
// the line, inside it (a long address never widens the bubble). Copyable
// like every CopyableLabel.
class SupportChatText : public CopyableLabel {
  Q_OBJECT
 public:
  explicit SupportChatText(QWidget* parent = nullptr);

  void setMessageText(const QString& text);
  // The width the text would take on one line, capped at `cap`.
  int naturalWidth(int cap) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A new font (the style sheet's, applied on polish) wraps the text anew.
  void changeEvent(QEvent* event) override;
};

class SupportChatBubble : public QWidget {
  Q_OBJECT
 public:
  // The widest a bubble gets, as a share of the row.
  static constexpr double kWidthShare = 0.78;

  explicit SupportChatBubble(QWidget* parent = nullptr);

  // Shows `message`; `time` is its time as shown under the bubble.
  void configure(const SupportMessage& message, const QString& time);
  std::optional<std::int64_t> messageId() const { return id_; }
  bool isFromUser() const { return fromUser_; }
  QString text() const;
  QString time() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitWidth();

  QFrame* bubble_;
  SupportChatText* text_;
  QLabel* time_;
  std::optional<std::int64_t> id_;
  bool fromUser_ = false;
  bool configured_ = false;
};

}  // namespace qm
