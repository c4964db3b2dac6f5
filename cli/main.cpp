#include <QCoreApplication>
#include <QStringList>
#include <iostream>

#include "Cli.h"

int main(int argc, char** argv) {
  // The notification service is reached over the session bus, which wants
  // an application object.
  QCoreApplication app(argc, argv);
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  qm::cli::CliContext ctx{{std::cin, std::cout, std::cerr}, qm::cli::systemNow};
  return qm::cli::runCli(args, ctx);
}
