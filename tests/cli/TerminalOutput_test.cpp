// Text from outside reaches the terminal with its control characters shown,
// never as the raw bytes that would drive it; JSON and CSV into a file keep
// the exact text in their own escaping.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "CliRun.h"
#include "ContactsCommand.h"
#include "Terminal.h"
#include "WatchCommand.h"
#include "support/CaseNames.h"

namespace qm::cli {
namespace {

using test::CliRun;
using test::run;

// What a hostile name carries: a title change, a screen clear, a NUL, a
// line break that forges a row, a C1 CSI and a right-to-left override.
const QString kHostile = QString::fromUtf8("Ann\x1b]0;pwned\x07\x1b[2J\r\nBen\tX") + QChar(0) + QChar(0x9B) +
                         QStringLiteral("31m") + QChar(0x202E) + QStringLiteral("txt");

// No byte a terminal acts on beyond the layout's own line breaks.
::testing::AssertionResult inert(const std::string& text) {
  const QString s = QString::fromStdString(text);
  for (QChar c : s) {
    const char16_t u = c.unicode();
    const bool layout = u == u'\n' || u == u'\t' || u == u'\r';  // CSV ends its lines with CR LF
    if ((u < 0x20 && !layout) || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) ||
        (u >= 0x2066 && u <= 0x2069))
      return ::testing::AssertionFailure() << "raw U+" << std::hex << int(u) << " in: " << text;
  }
  return ::testing::AssertionSuccess();
}

TEST(VisibleText, ControlCharactersComeOutAsEscapes) {
  struct Case {
    const char* name;
    QString in;
    const char* field;  // visibleText
    const char* block;  // visibleLines
  };
  const Case cases[] = {
      {"plain", QStringLiteral("Anna Müller"), "Anna Müller", "Anna Müller"},
      {"escape_sequence", QStringLiteral("\x1b[2J"), "\\e[2J", "\\e[2J"},
      {"bell_and_nul", QStringLiteral("a\x07") + QChar(0) + QStringLiteral("b"), "a\\x07\\x00b", "a\\x07\\x00b"},
      {"line_breaks", QStringLiteral("a\r\nb\nc\rd"), "a\\r\\nb\\nc\\rd", "a\r\nb\nc\\rd"},
      {"tab", QStringLiteral("a\tb"), "a\\tb", "a\tb"},
      {"delete_and_c1", QStringLiteral("a") + QChar(0x7F) + QChar(0x9B), "a\\x7F\\x9B", "a\\x7F\\x9B"},
      {"bidi_override", QStringLiteral("a") + QChar(0x202E) + QChar(0x2066), "a\\u{202E}\\u{2066}",
       "a\\u{202E}\\u{2066}"},
      {"backslash", QStringLiteral("a\\e"), "a\\\\e", "a\\e"},
      {"emoji_kept", QString::fromUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(visibleText(c.in), QString::fromUtf8(c.field));
    EXPECT_EQ(visibleLines(c.in), QString::fromUtf8(c.block));
  }
}

TEST(TerminalOutput, ContactsAndWatchShowAHostileNameEscapedOnOneLine) {
  userList_Model c;
  c.id = 7;
  c.name = kHostile;
  c.phone = QStringLiteral("4917\x1b[8m");
  c.status = QStringLiteral("Online\x1b[0m");
  const std::string table = contactsTable({c}, "UTC").toStdString();
  EXPECT_TRUE(inert(table));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2) << "a heading and one row:\n" << table;
  EXPECT_NE(table.find("Ann\\e]0;pwned\\x07\\e[2J\\r\\nBen\\tX\\x00\\x9B31m\\u{202E}txt"), std::string::npos) << table;
  EXPECT_NE(table.find("4917\\e[8m"), std::string::npos) << table;

  const std::string line = watchLine("2026-03-05T18:00:00+00:00", 7, kHostile, c.status.value()).toStdString();
  EXPECT_TRUE(inert(line));
  EXPECT_NE(line.find("Online\\e[0m"), std::string::npos) << line;
}

TEST(TerminalOutput, ReportAndExportEscapeForTheTerminalAndJsonOrCsvKeepTheText) {
  const std::string logs =
      R"({"error":false,"message":"","logs":[{"id":1,"phone_id":7,"check_in":"2026-03-05T09:10:00.000Z",)"
      R"("check_out":"2026-03-05T09:40:00.000Z","durations":"30m\u001b]0;pwned\u0007"}]})";
  const QStringList report{
      "report", "--logs", "-", "--tz", "UTC", "--locale", "en_US", "--type", "daily", "--at", "2026-03-05T12:00:00Z"};

  const CliRun text = run(report + QStringList{"--format", "text"}, logs);
  ASSERT_EQ(text.code, kExitOk) << text.err;
  EXPECT_TRUE(inert(text.out));
  EXPECT_NE(text.out.find("30m\\e]0;pwned\\x07"), std::string::npos) << text.out;

  const CliRun json = run(report + QStringList{"--format", "json"}, logs);
  ASSERT_EQ(json.code, kExitOk) << json.err;
  EXPECT_NE(json.out.find("30m\\u001b]0;pwned\\u0007"), std::string::npos) << "JSON's own escaping:\n" << json.out;

  const QStringList exportCsv{"export", "--logs", "-", "--tz", "UTC", "--name", "Ann\x1b[2J"};
  const CliRun file = run(exportCsv, logs);
  ASSERT_EQ(file.code, kExitOk) << file.err;
  EXPECT_NE(file.out.find("\"Ann\x1b[2J\""), std::string::npos) << "a file gets the exact text";
  const CliRun terminal = run(exportCsv, logs, "2026-03-05T18:00:00.000Z", true);
  ASSERT_EQ(terminal.code, kExitOk) << terminal.err;
  EXPECT_TRUE(inert(terminal.out));
  EXPECT_NE(terminal.out.find("\"Ann\\e[2J\""), std::string::npos) << terminal.out;
  EXPECT_NE(terminal.out.find("\r\n"), std::string::npos) << "CSV's line ends stay";
}

}  // namespace
}  // namespace qm::cli
