// The phone number library behind base/PhoneNumberFacts.h: the app loads
// this module when it first needs a country.
#include <phonenumbers/phonenumberutil.h>

#include <set>
#include <string>

#include "base/PhoneNumberFacts.h"

namespace {

using i18n::phonenumbers::PhoneNumberUtil;

const char* regions() {
  // Built once: the library's list does not change.
  static const std::string list = [] {
    std::set<std::string> all;
    PhoneNumberUtil::GetInstance()->GetSupportedRegions(&all);
    std::string out;
    for (const std::string& region : all) {
      if (!out.empty()) out += ',';
      out += region;
    }
    return out;
  }();
  return list.c_str();
}

int dialCode(const char* region) {
  return region ? PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region) : 0;
}

const qm::PhoneNumberFacts facts{qm::kPhoneNumberFactsVersion, regions, dialCode};

}  // namespace

extern "C" __attribute__((visibility("default"))) const qm::PhoneNumberFacts* qm_phone_number_facts() { return &facts; }
