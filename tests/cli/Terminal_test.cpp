// Asking for the passcode on a real terminal: a pseudo-terminal whose
// other end plays the user, the reader on a thread of its own.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "Terminal.h"

namespace qm::cli {
namespace {

// What the reader writes, for the test to wait on from another thread.
class SharedText final : public std::streambuf {
 public:
  bool waitFor(const std::string& part) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return text_.find(part) != std::string::npos; });
  }
  std::string text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    {
      std::lock_guard lock(mutex_);
      text_ += static_cast<char>(c);
    }
    changed_.notify_all();
    return c;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string text_;
};

std::atomic<int> earlierHandlerRan{0};

// The handling SIGINT had before the reader; it comes back afterwards.
class EarlierSigint {
 public:
  EarlierSigint() {
    struct sigaction action {};
    action.sa_handler = [](int) { earlierHandlerRan.fetch_add(1); };
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_);
    earlierHandlerRan = 0;
  }
  ~EarlierSigint() { sigaction(SIGINT, &old_, nullptr); }

 private:
  struct sigaction old_ {};
};

struct Pty {
  Pty() { EXPECT_EQ(::openpty(&user, &terminal, nullptr, nullptr, nullptr), 0); }
  ~Pty() {
    ::close(user);
    ::close(terminal);
  }
  termios settings() const {
    termios t{};
    EXPECT_EQ(::tcgetattr(terminal, &t), 0);
    return t;
  }
  // What the terminal showed the user.
  std::string shown() const {
    std::string out;
    char chunk[256];
    for (;;) {
      pollfd p{user, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
      const ssize_t got = ::read(user, chunk, sizeof chunk);
      if (got <= 0) break;
      out.append(chunk, static_cast<std::size_t>(got));
    }
    return out;
  }
  int user = -1;      // the side the user types on
  int terminal = -1;  // the side the program reads
};

TEST(TerminalPrompt, ReadsOneLineUnseenAndPutsTheTerminalBack) {
  struct Case {
    const char* what;
    const char* typed;  // null: Ctrl+C instead
    TerminalAnswer::Status status;
    const char* text;
  };
  const Case cases[] = {
      {"a line", "pass word\n", TerminalAnswer::Status::answered, "pass word"},
      {"only the first line", "1234\nnext\n", TerminalAnswer::Status::answered, "1234"},
      {"end of input (Ctrl+D) at once", "\x04", TerminalAnswer::Status::answered, ""},
      {"Ctrl+C while asked", nullptr, TerminalAnswer::Status::interrupted, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pty pty;
    const termios before = pty.settings();
    ASSERT_TRUE(before.c_lflag & ECHO) << "a new terminal echoes";
    EarlierSigint earlier;
    SharedText prompt;
    std::ostream promptTo(&prompt);
    TerminalAnswer answer;
    std::thread reader([&] { answer = askWithoutEcho(pty.terminal, QStringLiteral("Passcode: "), promptTo); });
    // The prompt comes once echo is off.
    const bool prompted = prompt.waitFor("Passcode: ");
    EXPECT_TRUE(prompted);
    if (prompted) {
      EXPECT_FALSE(pty.settings().c_lflag & ECHO) << "echo is off while the line is typed";
      if (c.typed) {
        EXPECT_GT(::write(pty.user, c.typed, std::strlen(c.typed)), 0);
      } else {
        std::raise(SIGINT);  // the reader's handler, armed before the prompt
      }
    }
    reader.join();

    EXPECT_EQ(answer.status, c.status) << answer.error.toStdString();
    EXPECT_EQ(answer.text.toStdString(), c.text);
    const termios after = pty.settings();
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "the terminal's settings are back";
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    if (c.typed) {
      const std::string shown = pty.shown();
      if (*c.text) {
        EXPECT_EQ(shown.find(c.text), std::string::npos) << "nothing typed was echoed: " << shown;
      }
      EXPECT_EQ(earlierHandlerRan, 0);
    } else {
      EXPECT_EQ(earlierHandlerRan, 1) << "Ctrl+C comes again with the handling it had before";
    }
    EXPECT_EQ(prompt.text(), "Passcode: \n") << "the unseen line break is made up for";
    // And that handling is in place again.
    earlierHandlerRan = 0;
    std::raise(SIGINT);
    EXPECT_EQ(earlierHandlerRan, 1);
  }
}

}  // namespace
}  // namespace qm::cli
