// Sessions as CSV, read back by an RFC 4180 reader.
#include "reports/SessionExport.h"

#include <gtest/gtest.h>

#include "ReportTestSupport.h"

namespace qm {
namespace {

// RFC 4180: records end in CRLF; a quoted field may hold commas, CR, LF and
// doubled quotes. Fails the test on anything else.
std::vector<std::vector<QString>> readCsv(const QByteArray& bytes) {
  std::vector<std::vector<QString>> records;
  std::vector<QString> record;
  QByteArray field;
  bool quoted = false, inQuotes = false;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (inQuotes) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        inQuotes = false;
      }
      continue;
    }
    if (c == '"' && field.isEmpty() && !quoted) {
      quoted = inQuotes = true;
    } else if (c == ',') {
      record.push_back(QString::fromUtf8(field));
      field.clear();
      quoted = false;
    } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      record.push_back(QString::fromUtf8(field));
      records.push_back(std::move(record));
      record.clear();
      field.clear();
      quoted = false;
      ++i;
    } else {
      ADD_FAILURE() << "unquoted byte " << int(c) << " at " << i;
      field += c;
    }
  }
  EXPECT_FALSE(inQuotes) << "an unterminated quote";
  EXPECT_TRUE(field.isEmpty() && record.empty()) << "the last record ends in CRLF";
  return records;
}

TEST(SessionCsv, AwkwardNamesReadBackAsTheyWereAndFormulasAreDefused) {
  const struct {
    const char* name;
    const char* readBack;
  } cases[] = {
      {"Anna", "Anna"},
      {"Smith, Anna", "Smith, Anna"},
      {"Anna \"the hat\"", "Anna \"the hat\""},
      {"two\r\nlines\nhere", "two\r\nlines\nhere"},
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+1 555", "'+1 555"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "'\tTab"},
      {"A=B", "A=B"},
      {"😀 Zoë", "😀 Zoë"},
      {"مريم", "مريم"},
      {"", ""},
  };
  const Date in = test::ts("2026-03-10T18:00:00.000Z");
  const Logs session = test::entry(1, in, in + std::chrono::seconds(90));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray csv = sessionsCsv({&session}, QString::fromUtf8(c.name), "UTC", in);
    const auto rows = readCsv(csv);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<QString>{"contact", "check_in", "check_out", "duration_seconds"}));
    EXPECT_EQ(rows[1], (std::vector<QString>{QString::fromUtf8(c.readBack), "2026-03-10T18:00:00+00:00",
                                             "2026-03-10T18:01:30+00:00", "90"}));
  }
}

TEST(SessionCsv, TimesCarryTheOffsetOfTheirInstantAndARunningSessionLastsUntilNow) {
  const struct {
    const char* zone;
    const char* at;
    const char* written;
  } cases[] = {
      {"Europe/Berlin", "2026-03-28T12:00:00.000Z", "2026-03-28T13:00:00+01:00"},
      {"Europe/Berlin", "2026-03-29T12:00:00.000Z", "2026-03-29T14:00:00+02:00"},
      {"Asia/Kolkata", "2026-03-10T18:45:10.999Z", "2026-03-11T00:15:10+05:30"},
      {"America/St_Johns", "2026-01-10T02:00:00.000Z", "2026-01-09T22:30:00-03:30"},
      {"America/New_York", "1969-12-31T23:59:59.500Z", "1969-12-31T18:59:59-05:00"},
      {"No/Such_Zone", "2026-03-10T18:00:00.000Z", "2026-03-10T18:00:00+00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.at);
    EXPECT_EQ(isoWithOffset(test::ts(c.at), c.zone), QString::fromLatin1(c.written));
  }

  const Date now = test::ts("2026-03-10T18:30:00.000Z");
  const Logs running = test::entry(2, now - std::chrono::minutes(10), std::nullopt);
  const Logs noCheckIn = test::entry(3, std::nullopt, now);
  const auto rows = readCsv(sessionsCsv({&running, &noCheckIn}, QStringLiteral("Ben"), "Europe/Berlin", now));
  ASSERT_EQ(rows.size(), 2u) << "a session without a check-in is left out";
  EXPECT_EQ(rows[1], (std::vector<QString>{"Ben", "2026-03-10T19:20:00+01:00", "", "600"}));
}

}  // namespace
}  // namespace qm
