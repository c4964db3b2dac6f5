#pragma once
// QR code images for the linking screens: libqrencode for the symbol, a
// small PNG writer (1-bit grey, stored deflate) for the picture.
#include <string>
#include <string_view>
#include <vector>

namespace qmdev {

// A black-and-white picture, one byte per pixel (true: dark).
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<bool> dark;  // row-major
};

// The QR symbol of `text` (error correction level M), each module `scale`
// pixels wide, with a light quiet zone of `margin` modules. Throws
// std::runtime_error when the text cannot be encoded.
Bitmap qrBitmap(std::string_view text, int scale = 8, int margin = 4);

// The PNG file of a bitmap.
std::string encodePng(const Bitmap& bitmap);

}  // namespace qmdev
