/*
 * Finds a compiled-in page by comparing the whole path, case included, with each table entry in
 * turn.
 */
#include "qmdev/Pages.h"

#include <cstddef>

namespace qmdev {

namespace pagedata {
extern const Page pages[];
extern const std::size_t count;
}  // namespace pagedata

const Page* findPage(std::string_view path) {
  for (std::size_t i = 0; i < pagedata::count; ++i)
    if (pagedata::pages[i].path == path) return &pagedata::pages[i];
  return nullptr;
}

}  // namespace qmdev
