#pragma once
// What the app takes from the phone number library: the regions it knows
// and their dial codes. The library (with its protocol buffers and its
// metadata) comes as a module, "quillmark-phonenumbers": beside the program
// in a build folder, in ../lib/quillmark/plugins when installed. It is
// loaded when a screen first asks for a country, once per process, so that
// start-up and memory do not pay for it. When it is missing, no region is
// known (the pickers stay empty) and the reason is given once, as a
// warning. (The header needs no Qt: the module includes it too.)
#include <string>

namespace qm {

// The module's table, read through its one exported function.
struct PhoneNumberFacts {
  // The layout of this table; a module of another layout is refused.
  int version;
  // The regions the library knows as two-letter codes separated by ","
  // (upper case, "AC,AD,AE,..."), alive for the process.
  const char* (*regions)();
  // The dial code of a region code ("49" for "DE"), 0 when it has none.
  int (*dialCode)(const char* region);
};
inline constexpr int kPhoneNumberFactsVersion = 1;
// The name of the function that returns the table.
inline constexpr const char* kPhoneNumberFactsEntry = "qm_phone_number_facts";
using PhoneNumberFactsEntry = const PhoneNumberFacts* (*)();

// The table, loading the module on the first call; null when it cannot be
// had.
const PhoneNumberFacts* phoneNumberFacts();
// Loads the module from `path` (a file name, with or without its suffix)
// instead of the program's own; before the first phoneNumberFacts() only.
// For programs, like the tests, that do not lie beside it.
void usePhoneNumberModule(std::string path);

}  // namespace qm
