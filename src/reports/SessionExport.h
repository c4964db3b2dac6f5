#pragma once
// Sessions written out for spreadsheets and scripts.
//
// As CSV (RFC 4180): a header row,
// every field quoted (a quote inside doubled), CRLF after each record,
// UTF-8 without a byte-order mark.
//
//   "contact","check_in","check_out","duration_seconds"
//   "Anna","2026-03-10T19:00:00+01:00","2026-03-10T19:12:30+01:00","750"
//
// Times are ISO 8601 in whole seconds with the offset the zone has at that
// instant; a running session has an empty check-out and lasts until `now`.
// A text that a spreadsheet would take for a formula (it starts with "=",
// "+", "-", "@", a tab or a carriage return) is written with a leading
// apostrophe, which spreadsheets show as text and do not run.
//
// As JSON: an array of objects with the same members (check_out null while
// the session runs, duration_seconds a number), texts as they are.
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "service/Records.h"

namespace qm {

// `timeZone` is an IANA zone id ("Europe/Berlin"); an unknown id reads as
// UTC. Sessions without a check-in are left out.
QByteArray sessionsCsv(const std::vector<const Logs*>& sessions, const QString& contactName,
                       const std::string& timeZone, Date now);

// The same sessions as a JSON array.
QByteArray sessionsJson(const std::vector<const Logs*>& sessions, const QString& contactName,
                        const std::string& timeZone, Date now);

// One field as written: quoted, quotes doubled, a formula defused.
QByteArray csvField(const QString& text);

// An instant as ISO 8601 with the zone's offset, in whole seconds.
QString isoWithOffset(Date instant, const std::string& timeZone);

}  // namespace qm
