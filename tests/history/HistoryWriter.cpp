// Writes sessions into a history as fast as it can and says "committed N"
// on its standard output after each change that committed, N being the
// number of logged sessions written so far (ids 1 to N). Every third change
// is a presence push instead. Runs until it is killed.
#include <QCoreApplication>
#include <cstdio>

#include "history/HistoryStore.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  auto store = qm::HistoryStore::open(QString::fromLocal8Bit(argv[1]));
  if (!store) return 3;
  std::int64_t n = 0;
  const std::int64_t base = 1'700'000'000'000;
  for (std::int64_t step = 0;; ++step) {
    const qm::Date now = qm::dateFromMillis(base + step * 120'000);
    if (step % 3 == 2) {
      if (!store->recordPresence(7, step % 2 == 0, now)) return 4;
    } else {
      // A reply of the last ten sessions; the older ones stay stored.
      std::vector<qm::Logs> reply;
      ++n;
      for (std::int64_t id = n; id > std::max<std::int64_t>(0, n - 10); --id) {
        qm::Logs l;
        l.id = id;
        l.check_in = qm::dateFromMillis(base + id * 60'000);
        l.check_out = qm::dateFromMillis(base + id * 60'000 + 30'000);
        l.durations = QStringLiteral("30s");
        reply.push_back(l);
      }
      if (!store->mergeReply(7, reply, now)) return 5;
    }
    std::printf("committed %lld\n", static_cast<long long>(n));
    std::fflush(stdout);
  }
}
