// The module as it lives in memory between two loads.
#include <cstring>

#include "module/module.h"

namespace kt {

StatementRecord statement_index[MAX_STATEMENTS];
constinit ModuleState the_module;

const char* const statement_file_name[2][2] = {
    {"RAMAAR", "RABEST"},
    {"RALIIK", "RATRAF"},
};

void clear_part(int part) {
    the_module.group_count[part] = 0;
    the_module.group_statement_count[part][0] = 0;
    the_module.part_identifier[part][0] = '\0';
    the_module.part_version[part][0] = '\0';
    for (GroupEntry& group : the_module.group_table[part]) group.title = nullptr;
    if (the_module.text_store[part]) heap_free(the_module.text_store[part]);
    the_module.text_store[part] = nullptr;
    the_module.part_file_length[part] = -1;
}

void clear_module() {
    clear_part(0);
    clear_part(1);
    the_module = ModuleState{};
    // Nothing reads past statement_count, but a clean slate keeps a stale
    // pointer from an earlier load out of every record.
    std::memset(statement_index, 0, sizeof statement_index);
}

}  // namespace kt
