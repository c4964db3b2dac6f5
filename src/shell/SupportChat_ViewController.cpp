#include "shell/SupportChat_ViewController.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "app/SupportChatClient.h"
#include "base/DateFormats.h"
#include "base/DeviceEnv.h"
#include "base/Localization.h"
#include "shell/SupportChatBubble.h"
#include "ui/Alerts.h"
#include "ui/Images.h"
#include "ui/TableView.h"
#include "ui/Theme.h"
#include "ui/ViewStyle.h"
#include "ui_SupportChat_ViewController.h"

namespace qm {
namespace {

QString serverTroubleText() { return Tr::L("something went wrong from server please try after sometime!"); }

// A refusal's own message, or the general text when it brings none.
QString refusalText(const JsonReply& reply) {
  const QString message = reply.message();
  return message.isEmpty() ? serverTroubleText() : Tr::L(message);
}

}  // namespace

SupportChat_ViewController::SupportChat_ViewController(AppContext& ctx, QWidget* parent)
    : Screen(ctx, parent), ui_(std::make_unique<Ui::SupportChat_ViewController>()) {
  Ui::SupportChat_ViewController& u = *ui_;
  u.setupUi(this);
  setStyleSheet(Theme::styleSheet(QStringLiteral("supportchat")));
  setButtonImage(u.btn_close, QStringLiteral("supportChatClose"));
  // The arrow in the colour of text on the button's fill, dimmed while
  // there is nothing to send.
  QIcon send;
  // The button picks the pixmap by its enabled state, so updateComposer() changes the colour just
  // by enabling or disabling it.
  send.addPixmap(tintedImage(QStringLiteral("sendIcon"), QSize(22, 22), Theme::color(u"onAccent")), QIcon::Normal);
  send.addPixmap(tintedImage(QStringLiteral("sendIcon"), QSize(22, 22), Theme::color(u"textSecondary")),
                 QIcon::Disabled);
  u.btn_send->setIcon(send);
  u.btn_send->setIconSize(QSize(22, 22));
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(u.btn_close), static_cast<QAbstractButton*>(u.btn_send)})
    b->setCursor(Qt::PointingHandCursor);
  u.lbl_title->setTextFormat(Qt::PlainText);
  u.lbl_empty->setTextFormat(Qt::PlainText);
  // Hidden until reload() knows that a shown conversation is really empty.
  u.lbl_empty->hide();
  u.tf_message->installEventFilter(this);
  setTexts();

  connect(u.btn_close, &QPushButton::clicked, this, &SupportChat_ViewController::Close_Btn_Action);
  connect(u.btn_send, &QPushButton::clicked, this, &SupportChat_ViewController::Send_Btn_Action);
  connect(u.tf_message, &QPlainTextEdit::textChanged, this, &SupportChat_ViewController::updateComposer);

  // The list follows new content while the user has not scrolled away
  // from its end.
  QScrollBar* bar = u.messages_tableView->verticalScrollBar();
  // Bubble heights can settle after scrollToBottom() has run, which moves the maximum; this
  // handler then goes after it.
  connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
    if (followBottom_) bar->setValue(max);
  });
  connect(bar, &QScrollBar::actionTriggered, this,
          [this, bar](int) { followBottom_ = bar->sliderPosition() >= bar->maximum(); });
  // Gives the empty field its starting height and disables the send button.
  updateComposer();
}

// The observer captures `this`, and the screen may be destroyed without having disappeared first.
SupportChat_ViewController::~SupportChat_ViewController() { ctx_.notifications.removeObserver(this); }

void SupportChat_ViewController::setTexts() {
  Ui::SupportChat_ViewController& u = *ui_;
  u.lbl_title->setText(Tr::L("Live Support"));
  u.lbl_empty->setText(Tr::L("Ask us anything. We usually answer within a day."));
  u.btn_close->setAccessibleName(Tr::L("Close"));
  u.btn_send->setAccessibleName(Tr::L("Send"));
  setAccessibleScrollName(u.tf_message, Tr::L("Message"));
  u.tf_message->setPlaceholderText(Tr::L("Write a message"));
  setAccessibleScrollName(u.messages_tableView, Tr::L("Conversation"));
}

void SupportChat_ViewController::viewDidLoad() {
  TableView* table = ui_->messages_tableView;
  // Row numbers are indexes into `messages_`, so the list must not change without a reload() after
  // it.
  table->numberOfRows = [this] { return static_cast<int>(messages_.size()); };
  table->cellForRow = [this](QWidget* reusable, int row) -> QWidget* {
    // The cast gives null both for no reusable cell and for one of another type; either way a new
    // bubble is made.
    auto* bubble = qobject_cast<SupportChatBubble*>(reusable);
    if (!bubble) bubble = new SupportChatBubble;
    const SupportMessage& message = messages_[static_cast<std::size_t>(row)];
    bubble->configure(message, timeText(message));
    return bubble;
  };
  progress().setText(Tr::L("Loading"));
}

void SupportChat_ViewController::viewWillAppear() {
  onScreen_ = true;
  ctx_.platform.userNotifications.setBadgeCount(0);
  SupportChatClient(ctx_).identify();
  ctx_.notifications.removeObserver(this);
  ctx_.notifications.addObserver(this, NotificationNames::ChatMessagesReceived,
                                 [this](const Notification& n) { chatMessagesReceived(n); });
  loadConversation();
  // What is typed at once is the message.
  focusFirstField(ui_->tf_message);
}

void SupportChat_ViewController::viewDidDisappear() {
  // From here markShownAsRead() does nothing, even if a reply to an earlier request still brings
  // messages in.
  onScreen_ = false;
  ctx_.notifications.removeObserver(this);
}

SupportChatBubble* SupportChat_ViewController::bubbleAt(int row) const {
  return qobject_cast<SupportChatBubble*>(ui_->messages_tableView->cellAt(row));
}

// ---------------------------------------------------------------------------
// The conversation

void SupportChat_ViewController::loadConversation() {
  // The handlers are for success, a refusal that may carry its own text, and a failure without a
  // reply. Whenever an alert is shown instead, `messages_` is untouched and an earlier
  // conversation stays visible.
  callService(Endpoints::supportMessages(),
              {[this](const JsonReply&, const QByteArray& body) {
                 if (const auto conversation = decodeSupportConversation(body))
                   showConversation(*conversation);
                 else
                   showAlert(serverTroubleText(), QString());
               },
               [this](const JsonReply& reply) { showAlert(refusalText(reply), QString()); },
               [this] { showAlert(serverTroubleText(), QString()); }});
}

void SupportChat_ViewController::showConversation(const SupportConversation& conversation) {
  // Replaces the whole list rather than merging. A conversation without a message list counts as
  // empty and brings up the empty label.
  messages_.clear();
  for (const SupportMessage& m : conversation.messages.value_or(std::vector<SupportMessage>{}))
    if (m.isComplete()) messages_.push_back(m);
  // The comparison reads `id` without a test, relying on the filter above. addMessage() searches
  // by halving and needs this order; equal ids keep the order they came in.
  std::stable_sort(messages_.begin(), messages_.end(),
                   [](const SupportMessage& a, const SupportMessage& b) { return *a.id < *b.id; });
  shownOnce_ = true;
  followBottom_ = true;
  reload();
  markShownAsRead();
}

void SupportChat_ViewController::addMessage(const SupportMessage& message, bool reveal) {
  if (!message.isComplete()) return;
  // With ids 3, 5 and 9 on show, 7 is inserted before 9, while another 5 replaces the old one. A
  // message that arrives both as a push and as a reply thus shows once.
  const auto at = std::lower_bound(messages_.begin(), messages_.end(), *message.id,
                                   [](const SupportMessage& m, std::int64_t id) { return *m.id < id; });
  if (at != messages_.end() && *at->id == *message.id)
    *at = message;
  else
    messages_.insert(at, message);
  shownOnce_ = true;
  // Without `reveal` the flag keeps its value, so a list already at its end still follows.
  if (reveal) followBottom_ = true;
  reload();
}

void SupportChat_ViewController::chatMessagesReceived(const Notification& notification) {
  if (const auto pushed = SupportChatClient::pushedMessage(notification.userInfo)) {
    // Not revealed: a user reading older messages is not pulled away from them.
    addMessage(*pushed, false);
    markShownAsRead();
    return;
  }
  // No message with it (back in the front): what came meanwhile is fetched.
  SupportChatClient(ctx_).fetchConversation(this, [this](const SupportConversation& c) { showConversation(c); });
}

void SupportChat_ViewController::reload() {
  Ui::SupportChat_ViewController& u = *ui_;
  const bool empty = messages_.empty();
  // Before the first conversation the label stays hidden, so a list still loading does not look
  // empty.
  u.lbl_empty->setVisible(shownOnce_ && empty);
  u.messages_tableView->setVisible(!empty);
  u.messages_tableView->reloadData();
  // Comes after reloadData(), since the maximum depends on the new rows.
  scrollToBottom();
}

void SupportChat_ViewController::scrollToBottom() {
  if (!followBottom_) return;
  QScrollBar* bar = ui_->messages_tableView->verticalScrollBar();
  bar->setValue(bar->maximum());
}

void SupportChat_ViewController::markShownAsRead() {
  // Messages that arrive while the screen is away stay unread until it appears and loads again.
  if (!onScreen_) return;
  std::int64_t newest = 0;
  for (const SupportMessage& m : messages_)
    if (m.isFromSupport()) newest = std::max(newest, *m.id);
  // With support messages 4 and 8, the user's 6 and a mark at 4, the newest is 8 and is sent; the
  // next call finds 8 <= 8 and sends nothing. With none from support, `newest` stays 0 and stops
  // here too.
  if (newest <= markedReadUpTo_) return;
  markedReadUpTo_ = newest;
  SupportChatClient(ctx_).markRead(newest);
}

QString SupportChat_ViewController::timeText(const SupportMessage& message) const {
  if (!message.sent_at) return {};
  const QString dayPattern = QStringLiteral("yyyy-MM-dd");
  const bool today = formatDate(*message.sent_at, dayPattern) == formatDate(ctx_.scheduler.now(), dayPattern);
  return formatSkeleton(*message.sent_at, today ? DateSkeleton::time : "MMMdjm");
}

// ---------------------------------------------------------------------------
// Writing

void SupportChat_ViewController::updateComposer() {
  Ui::SupportChat_ViewController& u = *ui_;
  // Runs on each text change and whenever `sending_` changes without one. It uses the same
  // outgoingText() test as Send_Btn_Action(), so the button is not enabled for a text that would
  // be refused.
  u.btn_send->setEnabled(!sending_ && !SupportChatClient::outgoingText(u.tf_message->toPlainText()).isEmpty());
  // The field grows with its text, up to kComposerLines lines.
  QPlainTextEdit* field = u.tf_message;
  QTextDocument* document = field->document();
  int lines = 0;
  qreal content = 0;
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
    // Must come before lineCount(), which is only right once the block has been laid out.
    content += document->documentLayout()->blockBoundingRect(b).height();  // lays the block out
    lines += std::max(1, b.lineCount());
  }
  lines = std::max(1, lines);
  // An average over wrapped lines. For example, 7 lines of 140 in total give 20 each; capped at 5
  // lines that is 100, plus two margins of 4 and a chrome of 10, so 118.
  const qreal perLine = content > 0 ? content / lines : field->fontMetrics().lineSpacing();
  // Frame and padding: what the field has around its viewport.
  const int chrome = std::max(0, field->height() - field->viewport()->height());
  const int height =
      static_cast<int>(std::ceil(std::min(lines, kComposerLines) * perLine + 2 * document->documentMargin())) + chrome;
  // Never lower than the send button's minimum, so the two line up while the text is short.
  field->setFixedHeight(std::max(height, u.btn_send->minimumHeight()));
}

void SupportChat_ViewController::Send_Btn_Action() {
  Ui::SupportChat_ViewController& u = *ui_;
  const QString text = SupportChatClient::outgoingText(u.tf_message->toPlainText());
  // Checked here as well because this is a public slot and can be called without the button.
  if (text.isEmpty() || sending_) return;
  // Without a network the call pattern alerts and sends nothing; the text
  // stays for another try.
  if (ctx_.client.isNetworkReachable()) {
    // Set before the call so that a second click or Enter cannot send the text twice; each of the
    // handlers below clears it.
    sending_ = true;
    updateComposer();
  }
  callService(Endpoints::sendSupportMessage(text),
              {[this](const JsonReply&, const QByteArray& body) {
                 // Cleared before the field is emptied: clear() triggers updateComposer() through
                 // textChanged, which must already see that nothing is being sent.
                 sending_ = false;
                 ui_->tf_message->clear();
                 const auto reply = decodeSupportReply(body);
                 // The stored message is shown directly, scrolled into view. If the reply lacks a
                 // complete one, the conversation is fetched again so that the sent text still
                 // appears.
                 if (reply && reply->support_message && reply->support_message->isComplete())
                   addMessage(*reply->support_message, true);
                 else
                   SupportChatClient(ctx_).fetchConversation(
                       this, [this](const SupportConversation& c) { showConversation(c); });
               },
               [this](const JsonReply& reply) {
                 // The field is not cleared on a refusal or failure, so the user can send the same
                 // text again.
                 sending_ = false;
                 updateComposer();
                 showAlert(refusalText(reply), QString());
               },
               [this] {
                 sending_ = false;
                 updateComposer();
                 showAlert(Tr::L("Your message could not be sent. Please try again."), QString());
               }});
}

bool SupportChat_ViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->tf_message && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key_Return is the main key, Key_Enter the one on the number pad.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter sends, Shift+Enter starts a new line.
      if (key->modifiers() & Qt::ShiftModifier)
        ui_->tf_message->insertPlainText(QStringLiteral("\n"));
      else if (ui_->btn_send->isEnabled())
        Send_Btn_Action();
      // The key is consumed even when sending is not possible, so a plain Enter never adds a line
      // break. That is also why the break for Shift+Enter is inserted by hand.
      return true;
    }
  }
  return Screen::eventFilter(watched, event);
}

void SupportChat_ViewController::Close_Btn_Action() {
  dismissKeyboard(this);
  // Without a navigator the screen stays where it is.
  if (ctx_.navigator) ctx_.navigator->pop(this, true);
}

}  // namespace qm
