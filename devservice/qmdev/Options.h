#pragma once
// Settings of one service instance and the command line that makes them.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qmdev {

// What one client may cost the service. Requests are read in full by the
// service's own connection layer before a worker sees them, so a client that
// is slow, idle or sends too much holds a socket and a bounded buffer, never
// a worker.
struct ConnectionLimits {
  std::size_t maxHeaderCount = 100;
  std::size_t maxHeadBytes = 32 * 1024;    // request line, headers and trailers
  std::size_t maxBodyBytes = 1024 * 1024;  // sized and chunked bodies alike
  // A whole request (head and body) must arrive within this time of its
  // first byte; otherwise 408 and the connection closes.
  std::chrono::milliseconds requestTimeout{5000};
  // An open connection waiting for its next request closes after this.
  std::chrono::milliseconds idleTimeout{5000};
  // A write of a reply that makes no progress for this long ends the
  // connection.
  std::chrono::milliseconds writeTimeout{5000};
  // Open connections; a new one beyond this closes the connection that has
  // waited longest for a request, or is refused with 503 when none waits.
  std::size_t maxConnections = 256;
  // Threads that run complete requests (an open push stream keeps one),
  // and complete requests that may wait for one; beyond: 503.
  std::size_t workers = 24;
  std::size_t queuedRequests = 64;
  std::size_t requestsPerConnection = 1000;
  // One client's share (by its address): open connections, and requests it
  // has begun and not finished sending. A new connection beyond the first
  // closes that client's own longest-waiting one (or is refused with 503);
  // a request begun beyond the second is refused with 503. So one client
  // can never hold every door.
  std::size_t connectionsPerClient = 64;
  std::size_t partialRequestsPerClient = 32;
};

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

  // With `demo`: how many identities hold a demo world at once. A world is
  // made at an identity's first call after its log-in; beyond the cap the
  // one unused longest is taken back (made again if it comes back).
  std::size_t maxDemoWorlds = 100;

  // Not on the command line.
  std::chrono::milliseconds tickInterval{250};
  std::chrono::milliseconds keepAliveInterval{15000};
  ConnectionLimits limits;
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
