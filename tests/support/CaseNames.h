#pragma once
// Readable names for the cases of parameterised tests, as CTest lists them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qm::test {

// Letters and digits kept, every run of anything else one '_'.
inline std::string caseName(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (keep)
      out += c;
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? std::string("empty") : out;
}

// Names each case after its `name` member.
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return caseName(info.param.name);
  }
};

// Names each case by its position and a text of its own, for tables whose
// texts may repeat once reduced to letters and digits.
template <class P>
std::string indexedName(const ::testing::TestParamInfo<P>& info, std::string_view text) {
  return std::to_string(info.index) + "_" + caseName(text);
}

}  // namespace qm::test
