#include <unistd.h>
#include <QCoreApplication>
#include <QStringList>
#include <iostream>
#include <optional>

#include "Cli.h"

int main(int argc, char** argv) {
  // The notification service is reached over the session bus, which wants
  // an application object.
  QCoreApplication app(argc, argv);
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  qm::cli::CliContext ctx{{std::cin, std::cout, std::cerr}, qm::cli::systemNow};
  ctx.outIsTerminal = [] { return ::isatty(STDOUT_FILENO) == 1; };
  // A command that waits for the service finishes inside the one event
  // loop below; the others have finished before it would start.
  std::optional<int> status;
  qm::cli::Job job = qm::cli::startCli(args, ctx, [&status](int s) {
    status = s;
    QCoreApplication::exit(s);
  });
  const int code = status ? *status : QCoreApplication::exec();
  job.reset();
  return code;
}
