#pragma once
// Shared by the fuzz harnesses.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

// An invariant of the code under test: when it breaks, the input is a
// finding, and libFuzzer keeps it as a crash artifact.
#define QM_FUZZ_CHECK(condition, what)                                                                    \
  do {                                                                                                    \
    if (!(condition)) {                                                                                   \
      std::fprintf(stderr, "invariant broken at %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
      std::abort();                                                                                       \
    }                                                                                                     \
  } while (false)

namespace qm::fuzz {

// The Qt application the code under test may expect (time zones, locales,
// text codecs); made once per process, at the fuzzer's start.
inline void ensureApplication() {
  static int argc = 1;
  static char name[] = "quillmark-fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
}

}  // namespace qm::fuzz
