// The largest modules the program takes: 3,000 statements, 15 titled groups
// of 100 in each part, every statement with an explanation and hyphenated
// line ends, packed exactly as the data tool packs them. The most
// statements have texts of the usual length; the longest texts fill the
// rows a page has for a statement and its explanation.
#pragma once

#include <string>

namespace kt::bench {

constexpr int MAX_MODULE_GROUPS = 15;
constexpr int MAX_MODULE_PER_GROUP = 100;

enum ModuleShape { MOST_STATEMENTS, LONGEST_TEXTS, ONE_STATEMENT };
constexpr int MAX_MODULE_PART_TOTAL = MAX_MODULE_GROUPS * MAX_MODULE_PER_GROUP;

// The UTF-8 source of a part's statement file (0 regulations, 1 traffic).
std::string max_module_source(int part, ModuleShape shape);

// A source with one group of one statement per part (ONE_STATEMENT), for a
// baseline.
std::string tiny_module_source(int part);

// A fresh folder under the temporary directory; removed with its contents
// by remove_folder.
std::string make_folder();
void remove_folder(const std::string& folder);

// Packs both parts' sources into folder as RAMAAR and RALIIK; returns the
// two files' bytes together, or -1 when packing or writing fails.
long write_module(const std::string& folder, ModuleShape shape);

}  // namespace kt::bench
