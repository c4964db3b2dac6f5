/*
 * Draws a QR symbol into a bitmap and writes a bitmap out as a PNG. encodePng packs the pixels
 * into rows of bits, wraps them in a zlib stream without compressing them, and frames the result
 * as PNG chunks with their checksums. The byte order differs by layer: PNG fields and the zlib
 * checksum are big-endian, the deflate block lengths little-endian.
 */
#include "qmdev/QrImage.h"

#include <qrencode.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace qmdev {

Bitmap qrBitmap(std::string_view text, int scale, int margin) {
  // The encoder needs a NUL-terminated string, which a string_view does not promise.
  const std::string copy(text);
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString(copy.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                                                       &QRcode_free);
  if (!code) throw std::runtime_error("text cannot be encoded as a QR code");
  // The margin counts on both sides: a symbol 21 modules wide with margin 4 and scale 8 gives (21
  // + 8) * 8 = 232 pixels.
  const int modules = code->width + 2 * margin;
  Bitmap b;
  b.width = b.height = modules * scale;
  b.dark.assign(static_cast<std::size_t>(b.width) * b.height, false);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // libqrencode keeps the colour in the lowest bit, 1 for dark; the other bits describe the
      // kind of module and must be masked off.
      if (!(code->data[y * code->width + x] & 1)) continue;
      for (int dy = 0; dy < scale; ++dy) {
        const int py = (y + margin) * scale + dy;
        for (int dx = 0; dx < scale; ++dx)
          b.dark[static_cast<std::size_t>(py) * b.width + (x + margin) * scale + dx] = true;
      }
    }
  }
  return b;
}

namespace {

std::uint32_t crc32(const unsigned char* data, std::size_t n, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void put32(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

void chunk(std::string& out, const char type[4], const std::string& data) {
  // The length counts the data alone, while the checksum below covers the type and the data.
  put32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  put32(out, crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string zlibStored(const std::string& raw) {
  std::string z = "\x78\x01";
  std::size_t pos = 0;
  // The body runs at least once, so empty input still gets the final block that a deflate stream
  // must have.
  do {
    // A stored block has a 16-bit length: 70000 bytes become one block of 65535 and a final one of
    // 4465.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    // The length is repeated with its bits inverted, as the deflate format requires.
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes; both sums stay below 65521, so each fits its 16-bit half.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  return z;
}

}  // namespace

std::string encodePng(const Bitmap& bitmap) {
  // Rounds up to whole bytes: 10 pixels take 2 bytes, and the 6 spare bits are set to white.
  const int rowBytes = (bitmap.width + 7) / 8;
  std::string raw;
  raw.reserve(static_cast<std::size_t>(rowBytes + 1) * bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    raw += '\0';  // filter: none
    for (int xb = 0; xb < rowBytes; ++xb) {
      unsigned char byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = xb * 8 + bit;
        // Grey level 1 is white; dark pixels and row padding stay 0 / 1.
        const bool white = x >= bitmap.width || !bitmap.dark[static_cast<std::size_t>(y) * bitmap.width + x];
        if (white) byte |= static_cast<unsigned char>(0x80 >> bit);
      }
      raw += static_cast<char>(byte);
    }
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  // The zero bytes are appended as single characters because a string literal would end at the
  // first NUL and add nothing.
  std::string ihdr;
  put32(ihdr, static_cast<std::uint32_t>(bitmap.width));
  put32(ihdr, static_cast<std::uint32_t>(bitmap.height));
  ihdr += '\x01';  // bit depth
  ihdr += '\x00';  // greyscale
  ihdr += '\x00';  // deflate
  ihdr += '\x00';  // adaptive filtering
  ihdr += '\x00';  // no interlace
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", zlibStored(raw));
  chunk(png, "IEND", std::string());
  return png;
}

}  // namespace qmdev
