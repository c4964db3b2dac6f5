#pragma once
// Settings of one service instance and the command line that makes them.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qmdev {

struct ServiceConfig {
  std::string host = "127.0.0.1";
  int port = 8787;                // 0: any free port
  std::filesystem::path dataDir;  // empty: the default under XDG_DATA_HOME
  bool demo = false;
  double speed = 1.0;
  std::optional<double> linkAfterSeconds;
  bool autoVerify = false;
  std::uint64_t seed = 1;
  // Origin used in the addresses the service hands out (QR image, dev
  // links); empty: http://HOST:PORT of the bound socket.
  std::string publicUrl;
  std::string storeVersion = "1.0.0";
  // Local time of the simulated contacts; none: this machine's offset.
  std::optional<int> utcOffsetMinutes;

  // Not on the command line.
  std::chrono::milliseconds tickInterval{250};
  std::chrono::milliseconds keepAliveInterval{15000};
  bool runSimulatorThread = true;
  // Receives the lines the service prints (one-time codes, pairing codes,
  // start-up); none: standard output.
  std::function<void(const std::string&)> console;
};

struct CommandLine {
  ServiceConfig config;
  bool help = false;
  std::string error;  // non-empty: the arguments were not understood
};

CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text printed for --help.
std::string usageText();

// $XDG_DATA_HOME/quillmark-devservice, else ~/.local/share/quillmark-devservice.
std::filesystem::path defaultDataDir();

}  // namespace qmdev
