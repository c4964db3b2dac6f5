#pragma once
// Help, FAQ, privacy and terms documents, compiled into the service.
#include <string_view>

namespace qmdev {

struct Page {
  std::string_view path;  // decoded request path, e.g. "/help/Help_en.html"
  std::string_view contentType;
  std::string_view body;
};

// The page served at a decoded path, or none.
const Page* findPage(std::string_view path);

}  // namespace qmdev
