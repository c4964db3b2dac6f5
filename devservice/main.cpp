// quillmark-devservice: the local development service.
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "qmdev/Options.h"
#include "qmdev/Service.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qmdev::CommandLine cl = qmdev::parseCommandLine(args);
  if (cl.help) {
    std::cout << qmdev::usageText();
    return 0;
  }
  if (!cl.error.empty()) {
    std::cerr << "quillmark-devservice: " << cl.error << "\n\n" << qmdev::usageText();
    return 2;
  }

  // SIGINT and SIGTERM are taken by sigwait below; every thread started from
  // here on inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  qmdev::Service service(cl.config);
  try {
    service.start();
  } catch (const std::exception& e) {
    std::cerr << "quillmark-devservice: " << e.what() << "\n";
    return 1;
  }
  const auto& c = cl.config;
  std::cout << "quillmark-devservice listening on " << service.publicUrl() << "/api/\n"
            << "  state: " << service.databaseFile().string() << "\n"
            << "  speed " << c.speed << ", seed " << c.seed << (c.demo ? ", demo" : "")
            << (c.autoVerify ? ", auto-verify" : "");
  if (c.linkAfterSeconds) std::cout << ", link after " << *c.linkAfterSeconds << " s";
  std::cout << std::endl;
  if (c.host != "127.0.0.1" && c.host != "::1" && c.host != "localhost")
    std::cout << "  warning: listening beyond loopback on " << c.host << std::endl;

  int sig = 0;
  sigwait(&stopSignals, &sig);
  std::cout << "quillmark-devservice: stopping (" << (sig == SIGINT ? "SIGINT" : "SIGTERM") << ")" << std::endl;
  service.stop();
  std::cout << "quillmark-devservice: stopped" << std::endl;
  return 0;
}
