#pragma once
// Runs quillmark-cli's commands as functions: the arguments and standard
// input in, the status and both output streams out, the clock pinned.
#include <QStringList>
#include <sstream>
#include <string>

#include "Cli.h"
#include "base/Timestamp.h"

namespace qm::cli::test {

struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

inline CliRun run(const QStringList& args, const std::string& input = {},
                  const char* now = "2026-03-05T18:00:00.000Z") {
  std::istringstream in(input);
  std::ostringstream out, err;
  CliContext ctx{{in, out, err}, [now] { return parseServiceTimestamp(now).value(); }};
  CliRun r;
  r.code = runCli(args, ctx);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace qm::cli::test
