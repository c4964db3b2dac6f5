#pragma once
// The conversation with support: the messages as bubbles, newest at the
// bottom, and a field to write a new one. It loads the conversation each
// time it appears, shows support's answers as they are pushed, marks them
// read while it is on show, and clears the application's icon badge.
//
// The outlets stay inside the screen (its form, ui_); tests find them by
// object name ("tf_message", "btn_send", "messages_tableView", ...).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/NotificationCenter.h"
#include "service/SupportEndpoints.h"
#include "ui/Screen.h"

namespace Ui {
class SupportChat_ViewController;
}

namespace qm {

class SupportChatBubble;

class SupportChat_ViewController : public Screen {
  Q_OBJECT
 public:
  // The composer grows with its text up to this many lines.
  static constexpr int kComposerLines = 5;

  explicit SupportChat_ViewController(AppContext& ctx, QWidget* parent = nullptr);
  ~SupportChat_ViewController() override;

  void viewDidLoad() override;
  void viewWillAppear() override;
  void viewDidDisappear() override;

  // The messages on show, oldest first.
  const std::vector<SupportMessage>& messages() const { return messages_; }
  // The bubble of the message at `row`, or nullptr.
  SupportChatBubble* bubbleAt(int row) const;

 public slots:
  void Send_Btn_Action();
  void Close_Btn_Action();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  // It fills the window with a scrolling view of its own.
  bool scrollsWhenTaller() const override { return false; }

 private:
  void setTexts();
  void loadConversation();
  void showConversation(const SupportConversation& conversation);
  // Adds a message, or replaces the one with its id; keeps id order.
  // `reveal` scrolls to the end even when the user had scrolled away.
  void addMessage(const SupportMessage& message, bool reveal);
  void chatMessagesReceived(const Notification& notification);
  void reload();
  void markShownAsRead();
  void updateComposer();
  void scrollToBottom();
  QString timeText(const SupportMessage& message) const;

  std::unique_ptr<Ui::SupportChat_ViewController> ui_;
  std::vector<SupportMessage> messages_;
  bool onScreen_ = false;
  bool shownOnce_ = false;           // a conversation has been shown
  std::int64_t markedReadUpTo_ = 0;  // the newest support message marked read
  bool followBottom_ = true;         // the list stays at its end as content comes
  bool sending_ = false;             // a message is on its way
};

}  // namespace qm
