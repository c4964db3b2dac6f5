#pragma once
// Hashing of bearer credentials (they are stored only as digests) and
// unpredictable codes for one-time codes, pairing codes and link tokens.
#include <cstddef>
#include <string>
#include <string_view>

namespace qmdev {

// SHA-256 of `data` as 64 lower-case hex digits.
std::string sha256Hex(std::string_view data);

// `length` characters drawn uniformly from `alphabet` with the system's
// random source.
std::string randomString(std::string_view alphabet, std::size_t length);

inline std::string randomHexToken() { return randomString("0123456789abcdef", 32); }

}  // namespace qmdev
