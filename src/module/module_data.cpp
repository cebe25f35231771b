// The module as it lives in memory between two loads.
#include <cstring>

#include "module/module.h"

namespace kt {

StatementRecord statement_index[MAX_STATEMENTS];
int16_t statement_count = 0;
int16_t group_count[2] = {0, 0};
GroupEntry group_table[2][MAX_GROUPS];
int16_t group_statement_count[2][MAX_GROUPS];
char* text_store[2] = {nullptr, nullptr};
int32_t part_file_length[2] = {-1, -1};
char part_identifier[2][PART_IDENTIFIER_MAX + 1];
char part_version[2][PART_VERSION_MAX + 1];

const char* const statement_file_name[2][2] = {
    {"RAMAAR", "RABEST"},
    {"RALIIK", "RATRAF"},
};

void clear_part(int part) {
    group_count[part] = 0;
    group_statement_count[part][0] = 0;
    part_identifier[part][0] = '\0';
    part_version[part][0] = '\0';
    for (GroupEntry& group : group_table[part]) group.title = nullptr;
    if (text_store[part]) heap_free(text_store[part]);
    text_store[part] = nullptr;
    part_file_length[part] = -1;
}

void reset_module() {
    statement_count = 0;
    clear_part(0);
    clear_part(1);
    // Nothing reads past statement_count or group_count, but a clean slate
    // keeps a stale pointer from an earlier load out of every record.
    std::memset(statement_index, 0, sizeof statement_index);
    std::memset(group_table, 0, sizeof group_table);
    std::memset(group_statement_count, 0, sizeof group_statement_count);
    pending_group_number = -1;
    load_interrupted = 0;
}

}  // namespace kt
