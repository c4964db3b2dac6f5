#pragma once
// Runs quillmark-cli's commands as functions: the arguments and standard
// input in, the status and both output streams out, the clock pinned.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "Cli.h"
#include "base/Timestamp.h"

namespace qm::cli::test {

// Runs a command to its end, as main() does: one that waits for the service
// finishes in the event loop, which runs until it has.
inline int runToEnd(const QStringList& args, CliContext& ctx) {
  std::optional<int> status;
  Job job = startCli(args, ctx, [&status](int s) { status = s; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return status.has_value(); }, 60000)) << "the command never ended";
  return status.value_or(-1);
}

struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Sets environment variables for one test and puts back what was there.
class ScopedEnv {
 public:
  ~ScopedEnv() {
    for (const auto& [name, old] : saved_) {
      if (old)
        qputenv(name.c_str(), *old);
      else
        qunsetenv(name.c_str());
    }
  }
  void set(const char* name, const QString& value) {
    if (!saved_.count(name))
      saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    qputenv(name, value.toUtf8());
  }

 private:
  std::map<std::string, std::optional<QByteArray>> saved_;
};

inline CliRun run(const QStringList& args, const std::string& input = {}, const char* now = "2026-03-05T18:00:00.000Z",
                  bool outIsTerminal = false) {
  std::istringstream in(input);
  std::ostringstream out, err;
  CliContext ctx{{in, out, err}, [now] { return parseServiceTimestamp(now).value(); }};
  ctx.outIsTerminal = [outIsTerminal] { return outIsTerminal; };
  CliRun r;
  r.code = runToEnd(args, ctx);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace qm::cli::test
