// The command line of quillmark-devservice.
#include <gtest/gtest.h>

#include "qmdev/Crypto.h"
#include "qmdev/Options.h"

namespace qmdev {
namespace {

TEST(Options, DefaultsBindLoopback) {
  const CommandLine cl = parseCommandLine({});
  EXPECT_TRUE(cl.error.empty());
  EXPECT_EQ(cl.config.host, "127.0.0.1");
  EXPECT_EQ(cl.config.port, 8787);
  EXPECT_FALSE(cl.config.demo);
  EXPECT_EQ(cl.config.speed, 1.0);
  EXPECT_FALSE(cl.config.linkAfterSeconds);
  EXPECT_FALSE(cl.config.autoVerify);
  EXPECT_EQ(cl.config.seed, 1u);
}

TEST(Options, EveryFlagIsReadInBothSpellings) {
  const CommandLine cl = parseCommandLine({"--listen", "127.0.0.1:0", "--data=/tmp/x", "--demo", "--speed", "60",
                                           "--link-after=2.5", "--auto-verify", "--seed", "99", "--public-url",
                                           "http://10.0.0.2:8787/", "--store-version=2.0", "--utc-offset", "-300"});
  ASSERT_TRUE(cl.error.empty()) << cl.error;
  const auto& c = cl.config;
  EXPECT_EQ(c.port, 0);
  EXPECT_EQ(c.dataDir, "/tmp/x");
  EXPECT_TRUE(c.demo);
  EXPECT_EQ(c.speed, 60.0);
  EXPECT_EQ(c.linkAfterSeconds, 2.5);
  EXPECT_TRUE(c.autoVerify);
  EXPECT_EQ(c.seed, 99u);
  EXPECT_EQ(c.publicUrl, "http://10.0.0.2:8787");
  EXPECT_EQ(c.storeVersion, "2.0");
  EXPECT_EQ(c.utcOffsetMinutes, -300);
  EXPECT_EQ(parseCommandLine({"--listen", "[::1]:9000"}).config.host, "::1");
}

TEST(Options, BadArgumentsAreReported) {
  const std::vector<std::vector<std::string>> bad = {
      {"--listen", "8787"},
      {"--listen", "127.0.0.1:70000"},
      {"--listen"},
      {"--speed", "0"},
      {"--speed", "fast"},
      {"--link-after", "-1"},
      {"--seed", "-3"},
      {"--public-url", "ftp://x"},
      {"--utc-offset", "9999"},
      {"--demo=yes"},
      {"--bogus"},
      {"--data", ""},
  };
  for (const auto& args : bad) {
    EXPECT_FALSE(parseCommandLine(args).error.empty()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
  }
  EXPECT_TRUE(parseCommandLine({"--help"}).help);
}

TEST(Options, HelpExplainsEveryFlag) {
  const std::string help = usageText();
  for (const char* flag : {"--listen", "--data", "--demo", "--demo-worlds", "--speed", "--link-after", "--auto-verify",
                           "--seed", "--public-url", "--store-version", "--utc-offset", "--help"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

TEST(Crypto, Sha256MatchesKnownDigests) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first block.
  EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
}  // namespace qmdev
