/*
 * Turns the argument list into a CommandLine: the text of each option is taken, parsed in full and
 * range-checked before it reaches the config. A value may follow an equals sign or stand as the
 * next argument, and a repeated option with a value replaces the earlier one. The first argument
 * that fails ends the parse with a message in error, while the settings accepted before it stay in
 * the returned object. Callers therefore have to look at error before they use config.
 */
#include "qmdev/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qmdev {

namespace {

// strtod stops at the first character it cannot use, so the end check is what refuses trailing
// text such as 1.5x. It also accepts inf and nan without setting errno. A NaN would slip through
// the callers' range tests, since d <= 0 and d > 1e6 are both false for it.
bool parseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars takes no leading space or plus sign, and no minus sign for an unsigned Int, so --seed
// -1 fails. A number too large for Int gives an error code instead of wrapping.
template <class Int>
bool parseInt(const std::string& s, Int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// HOST:PORT, with [IPv6]:PORT for IPv6 literals.
bool parseListen(const std::string& s, std::string& host, int& port) {
  std::string h, p;
  if (!s.empty() && s.front() == '[') {
    // For [::1]:8787 the bracket closes at index 4, so the host is the 3 characters from index 1
    // and the port text starts at index 6.
    const auto close = s.find(']');
    if (close == std::string::npos || close + 1 >= s.size() || s[close + 1] != ':') return false;
    h = s.substr(1, close - 1);
    p = s.substr(close + 2);
  } else {
    // Splitting at the last colon means an unbracketed ::1:80 is read as host ::1 and port 80.
    const auto colon = s.rfind(':');
    if (colon == std::string::npos) return false;
    h = s.substr(0, colon);
    p = s.substr(colon + 1);
  }
  int n = 0;
  if (h.empty() || !parseInt(p, n) || n < 0 || n > 65535) return false;
  // Written only after both halves pass, so a refused text leaves the caller's host and port as
  // they were.
  host = h;
  port = n;
  return true;
}

}  // namespace

// The defaults and limits quoted here are plain text; a change to ServiceConfig or to the parser
// has to be repeated by hand.
std::string usageText() {
  return R"(Usage: quillmark-devservice [options]

Local development service for Quillmark: answers the app's service protocol
on loopback and simulates the watched contacts. It never contacts any
messenger.

Options:
  --listen HOST:PORT    address to listen on (default 127.0.0.1:8787; port 0
                        picks a free port, printed at start)
  --data DIR            folder of the state file devservice.sqlite3 (default
                        $XDG_DATA_HOME/quillmark-devservice)
  --demo                every new user starts with a linked account and three
                        verified contacts, notifications on, with 60 days of
                        recorded sessions
  --demo-worlds N       with --demo: identities that hold a demo world at once
                        (default 100); the one unused longest makes room
  --speed FACTOR        simulated seconds per real second (default 1)
  --link-after SECONDS  a linking attempt (pairing-code request or QR image
                        download) completes by itself after SECONDS real
                        seconds; without it, open the dev link or enter the
                        pairing code at /dev/pair/CODE
  --auto-verify         new contacts are verified at once (no one-time code)
  --seed N              seed of the presence simulator (default 1); the same
                        seed and the same requests give the same sessions
  --public-url URL      origin used in the addresses the service hands out
                        (default http://HOST:PORT)
  --store-version V     version answered by the store lookup (default 1.0.0)
  --utc-offset MINUTES  local time of the simulated contacts (default: this
                        machine's offset)
  --help                show this text

Stop with Ctrl+C (SIGINT) or SIGTERM; the state is kept for the next start.
)";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  auto fail = [&](const std::string& why) {
    cl.error = why;
    return cl;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      // Moves the outer loop past the value. The next argument is taken even if it starts with a
      // dash, which is what lets --utc-offset -120 work.
      out = args[++i];
      return true;
    };
    // A switch given a value, such as --demo=yes, fails this test and falls through the chain to
    // the unknown-option error.
    auto noValue = [&] { return !inlineValue; };
    std::string v;
    auto& c = cl.config;
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a bad argument later in the list still sets error beside
      // help.
      cl.help = true;
    } else if (flag == "--demo" && noValue()) {
      c.demo = true;
    } else if (flag == "--auto-verify" && noValue()) {
      c.autoVerify = true;
    } else if (flag == "--listen") {
      if (!value(v) || !parseListen(v, c.host, c.port)) return fail("--listen needs HOST:PORT");
    } else if (flag == "--data") {
      if (!value(v) || v.empty()) return fail("--data needs a folder");
      c.dataDir = v;
    } else if (flag == "--speed") {
      double d = 0;
      if (!value(v) || !parseDouble(v, d) || d <= 0 || d > 1e6)
        return fail("--speed needs a factor above 0 and at most 1000000");
      c.speed = d;
    } else if (flag == "--link-after") {
      double d = 0;
      if (!value(v) || !parseDouble(v, d) || d < 0 || d > 86400)
        return fail("--link-after needs a number of seconds from 0 to 86400");
      c.linkAfterSeconds = d;
    } else if (flag == "--demo-worlds") {
      std::uint64_t n = 0;
      if (!value(v) || !parseInt(v, n) || n < 1 || n > 1'000'000)
        return fail("--demo-worlds needs a number from 1 to 1000000");
      c.maxDemoWorlds = static_cast<std::size_t>(n);
    } else if (flag == "--seed") {
      std::uint64_t n = 0;
      if (!value(v) || !parseInt(v, n)) return fail("--seed needs a non-negative integer");
      c.seed = n;
    } else if (flag == "--public-url") {
      if (!value(v) || (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0))
        return fail("--public-url needs an http:// or https:// address");
      while (!v.empty() && v.back() == '/') v.pop_back();
      c.publicUrl = v;
    } else if (flag == "--store-version") {
      if (!value(v) || v.empty()) return fail("--store-version needs a version text");
      c.storeVersion = v;
    } else if (flag == "--utc-offset") {
      int n = 0;
      if (!value(v) || !parseInt(v, n) || n < -14 * 60 || n > 14 * 60)
        return fail("--utc-offset needs minutes from -840 to 840");
      c.utcOffsetMinutes = n;
    } else {
      return fail("unknown option " + args[i]);
    }
  }
  return cl;
}

std::filesystem::path defaultDataDir() {
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "quillmark-devservice";
  // With HOME unset or empty the folder lands under the current directory.
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local/share/quillmark-devservice";
}

}  // namespace qmdev
