// The push stream parser fed one stream cut into pieces the fuzzer chooses
// (single bytes, empty pieces, long runs of one piece to reach the limits).
//
// Input: piece contents are taken from the front, the choices (length,
// repetition) from the back.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "platform/linux/LinuxPushChannel.h"

namespace {

using qm::EventStreamParser;

constexpr qint64 kMaxStreamBytes = 3 * EventStreamParser::kMaxEventBytes / 2;

void checkEvents(const std::vector<EventStreamParser::Event>& events) {
  for (const EventStreamParser::Event& e : events) {
    QM_FUZZ_CHECK(!e.type.isEmpty(), "every event has a type");
    QM_FUZZ_CHECK(e.data.size() <= EventStreamParser::kMaxEventBytes, "no event is longer than the limit");
  }
}

bool sameEvents(const std::vector<EventStreamParser::Event>& a, const std::vector<EventStreamParser::Event>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].type != b[i].type || a[i].data != b[i].data || a[i].id != b[i].id) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  EventStreamParser parser;
  std::vector<EventStreamParser::Event> events;
  QByteArray stream;  // every byte fed, in order
  qint64 fed = 0;
  bool everFailed = false;

  while (input.remaining_bytes() > 0) {
    const auto choice = input.ConsumeIntegral<std::uint8_t>();
    const std::size_t length = (choice & 3) == 0 ? 1 : input.ConsumeIntegralInRange<std::size_t>(0, 255);
    const int repeat = choice >= 0xfe ? input.ConsumeIntegralInRange<int>(2, 600) : 1;
    const std::vector<char> bytes = input.ConsumeBytes<char>(length);
    QByteArray piece(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // A run (one piece repeated, fed at once) reaches the limits in a few
    // steps; the stream stays small enough to pass them once, and no more.
    if (fed + repeat * piece.size() <= kMaxStreamBytes) piece = piece.repeated(repeat);

    bool ok = false;
    const std::vector<EventStreamParser::Event> got = parser.feed(piece, &ok);
    fed += piece.size();
    stream.append(piece);
    QM_FUZZ_CHECK(parser.bytesScanned() <= fed, "no byte is scanned twice");
    checkEvents(got);
    events.insert(events.end(), got.begin(), got.end());
    if (!ok) {
      everFailed = true;
      // The caller reconnects and reads on with the same parser: it has
      // forgotten the broken stream and reads a fresh event whole.
      bool freshOk = false;
      const QByteArrayView fresh("data: fresh\n\n");
      const std::vector<EventStreamParser::Event> after = parser.feed(fresh, &freshOk);
      fed += fresh.size();
      QM_FUZZ_CHECK(freshOk, "a fresh event after a broken stream is accepted");
      QM_FUZZ_CHECK(after.size() == 1 && after[0].data == "fresh" && after[0].type == QLatin1String("message"),
                    "a fresh event after a broken stream reads whole");
      QM_FUZZ_CHECK(parser.bytesScanned() <= fed, "no byte is scanned twice");
    }
  }

  // However the stream was cut, it reads as the whole stream fed at once
  // (while it stays within the limits, where the cut decides when it breaks).
  if (!everFailed) {
    EventStreamParser whole;
    bool ok = false;
    const std::vector<EventStreamParser::Event> all = whole.feed(stream, &ok);
    QM_FUZZ_CHECK(ok, "a stream within the limits in pieces is within them whole");
    QM_FUZZ_CHECK(sameEvents(all, events), "the cut does not change the events");
    QM_FUZZ_CHECK(whole.lastEventId() == parser.lastEventId(), "the cut does not change the last id");
    QM_FUZZ_CHECK(whole.retryMillis() == parser.retryMillis(), "the cut does not change the retry");
    QM_FUZZ_CHECK(whole.bytesScanned() == parser.bytesScanned(), "each byte is scanned once however cut");
  }
  return 0;
}
