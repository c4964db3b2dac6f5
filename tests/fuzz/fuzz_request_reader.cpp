// The development service's request reader fed one connection's bytes cut
// into pieces the fuzzer chooses: the cut never changes the outcome, a
// complete request reads again as itself, and nothing passes the limits.
//
// Input: the first bytes choose the limits and the cuts, the rest is the
// connection's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "qmdev/RequestReader.h"

namespace {

using qmdev::RequestReader;

struct Outcome {
  RequestReader::Progress progress = RequestReader::Progress::NeedMore;
  int status = 0;
  std::size_t used = 0;
  std::string request;
};

Outcome readWhole(const qmdev::ConnectionLimits& limits, std::string_view bytes) {
  RequestReader reader(limits);
  Outcome o;
  o.used = reader.feed(bytes);
  o.progress = reader.progress();
  if (o.progress == RequestReader::Progress::Refused) o.status = reader.refusalStatus();
  if (o.progress == RequestReader::Progress::Complete) o.request = reader.takeRequest();
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  qmdev::ConnectionLimits limits;
  // Small limits reach their edges with small inputs.
  limits.maxHeaderCount = input.ConsumeIntegralInRange<std::size_t>(1, 12);
  limits.maxHeadBytes = input.ConsumeIntegralInRange<std::size_t>(16, 1024);
  limits.maxBodyBytes = input.ConsumeIntegralInRange<std::size_t>(0, 2048);
  std::vector<std::size_t> cuts;
  for (int i = input.ConsumeIntegralInRange<int>(0, 16); i > 0; --i)
    cuts.push_back(input.ConsumeIntegralInRange<std::size_t>(0, 64));
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const Outcome whole = readWhole(limits, bytes);
  QM_FUZZ_CHECK(whole.used <= bytes.size(), "no more bytes used than given");

  // The same bytes in pieces.
  RequestReader reader(limits);
  std::size_t at = 0, used = 0, piece = 0;
  while (at < bytes.size() && reader.progress() == RequestReader::Progress::NeedMore) {
    const std::size_t n = std::min(bytes.size() - at, cuts.empty() ? bytes.size() : cuts[piece++ % cuts.size()] + 1);
    const std::size_t took = reader.feed(std::string_view(bytes).substr(at, n));
    QM_FUZZ_CHECK(took <= n, "no more bytes used than given");
    QM_FUZZ_CHECK(took == n || reader.progress() != RequestReader::Progress::NeedMore,
                  "a reader that wants more takes all it is given");
    used += took;
    at += n;
  }
  QM_FUZZ_CHECK(reader.progress() == whole.progress, "the cut does not change the outcome");
  if (whole.progress == RequestReader::Progress::Refused) {
    QM_FUZZ_CHECK(reader.refusalStatus() == whole.status, "the cut does not change the refusal");
    QM_FUZZ_CHECK(whole.status >= 400 && whole.status < 600, "a refusal is an error status");
  }
  if (whole.progress == RequestReader::Progress::Complete) {
    QM_FUZZ_CHECK(used == whole.used, "the cut does not change where the request ends");
    QM_FUZZ_CHECK(reader.takeRequest() == whole.request, "the cut does not change the request");
    // The plain form the worker gets reads as itself.
    qmdev::ConnectionLimits roomy = limits;
    roomy.maxHeadBytes = whole.request.size() + 64;
    const Outcome again = readWhole(roomy, whole.request);
    QM_FUZZ_CHECK(again.progress == RequestReader::Progress::Complete, "the plain form is a complete request");
    QM_FUZZ_CHECK(again.request == whole.request, "the plain form reads as itself");
    QM_FUZZ_CHECK(again.used == whole.request.size(), "the plain form is used whole");
  }
  return 0;
}
