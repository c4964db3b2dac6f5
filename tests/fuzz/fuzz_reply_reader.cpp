// The HTTP reply reader fed one connection's bytes cut into pieces the
// fuzzer chooses, with or without the peer's close at the end, for a GET or
// a HEAD. However it is cut, it reads as the whole input does, its body
// never passes the cap and it never takes in a byte past the reply's end.
//
// Input: the first byte picks the cap, the kind of request and the close;
// piece contents are taken from the front, the choices from the back.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "platform/linux/HttpReplyReader.h"

using qm::HttpReplyReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto setup = input.ConsumeIntegral<std::uint8_t>();
  const qint64 cap = (setup & 3) == 0 ? 0 : (setup & 3) == 1 ? 16 : (setup & 3) == 2 ? 1024 : 1 << 20;
  const bool bodyless = setup & 4;
  const bool closes = setup & 8;

  HttpReplyReader pieces(cap, bodyless);
  QByteArray taken;  // every byte the reader used, in order
  while (input.remaining_bytes() > 0) {
    const auto choice = input.ConsumeIntegral<std::uint8_t>();
    const std::size_t length = (choice & 3) == 0 ? 1 : input.ConsumeIntegralInRange<std::size_t>(0, 255);
    const int repeat = choice >= 0xfe ? input.ConsumeIntegralInRange<int>(2, 600) : 1;
    const std::vector<char> bytes = input.ConsumeBytes<char>(length);
    const QByteArray piece = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).repeated(repeat);
    const HttpReplyReader::State before = pieces.state();
    const qsizetype used = pieces.feed(piece);
    QM_FUZZ_CHECK(used >= 0 && used <= piece.size(), "the reader uses at most what it is given");
    if (before == HttpReplyReader::State::done || before == HttpReplyReader::State::failed) {
      QM_FUZZ_CHECK(used == 0 && pieces.state() == before, "an ended reply takes in nothing more");
    } else if (pieces.state() != HttpReplyReader::State::done && pieces.state() != HttpReplyReader::State::failed) {
      QM_FUZZ_CHECK(used == piece.size(), "a reply not ended takes in every byte");
    }
    taken.append(piece.first(used));
    QM_FUZZ_CHECK(pieces.body().size() <= cap, "the body never passes the cap");
  }
  if (closes) pieces.end();

  // The whole input at once ends the same way (a failure may come at a
  // different byte, but it comes).
  HttpReplyReader whole(cap, bodyless);
  QM_FUZZ_CHECK(whole.feed(taken) == taken.size() || whole.state() == HttpReplyReader::State::failed,
                "the bytes used in pieces are used whole");
  if (closes) whole.end();
  QM_FUZZ_CHECK(whole.state() == pieces.state(), "the cut does not change the outcome");
  if (pieces.state() == HttpReplyReader::State::done) {
    QM_FUZZ_CHECK(whole.status() == pieces.status(), "the cut does not change the status");
    QM_FUZZ_CHECK(whole.body() == pieces.body(), "the cut does not change the body");
    QM_FUZZ_CHECK(pieces.status() >= 200 && pieces.status() <= 599, "a finished reply has a final status");
  }
  return 0;
}
