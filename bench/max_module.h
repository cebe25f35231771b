// The largest module the program takes: 3,000 statements, 15 titled groups
// of 100 in each part, every statement with a three-line explanation and
// hyphenated line ends, packed exactly as the data tool packs them.
#pragma once

#include <string>

namespace kt::bench {

constexpr int MAX_MODULE_GROUPS = 15;
constexpr int MAX_MODULE_PER_GROUP = 100;

// The UTF-8 source of a part's statement file (0 regulations, 1 traffic).
std::string max_module_source(int part);

// A source with one group of one statement per part, for a baseline.
std::string tiny_module_source(int part);

// A fresh folder under the temporary directory; removed with its contents
// by remove_folder.
std::string make_folder();
void remove_folder(const std::string& folder);

// Packs both parts' sources into folder as RAMAAR and RALIIK; returns the
// two files' bytes together, or -1 when packing or writing fails.
long write_module(const std::string& folder, bool tiny = false);

}  // namespace kt::bench
