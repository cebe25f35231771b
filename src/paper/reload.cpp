// The selection holds positions in the statement index. A reload in the
// other language or at the WORD width must give back the parts, groups and
// statement counts it was drawn from; otherwise a position would name
// another statement (a data file changed or vanished meanwhile), and the
// paper examination ends without writing anything.
#include <cstring>

#include "console/texts.h"
#include "paper/paper.h"

namespace kt {


namespace {

struct ModuleShape {
    int16_t statements;
    bool loaded[2];
    int16_t groups[2];
    int16_t in_group[2][MAX_GROUPS];
    int16_t number[2][MAX_GROUPS];
};

ModuleShape shape_now() {
    ModuleShape shape{};
    shape.statements = the_module.statement_count;
    for (int part = 0; part < 2; ++part) {
        shape.loaded[part] = the_module.part_file_length[part] >= 0;
        shape.groups[part] = the_module.group_count[part];
        for (int g = 0; g < MAX_GROUPS; ++g) {
            shape.in_group[part][g] = the_module.group_statement_count[part][g];
            shape.number[part][g] = the_module.group_table[part][g].group_number;
        }
    }
    return shape;
}

bool same_group(const ModuleShape& a, const ModuleShape& b, int part, int g) {
    return g < a.groups[part] && g < b.groups[part] && a.number[part][g] == b.number[part][g] &&
           a.in_group[part][g] == b.in_group[part][g];
}

// The first group, by its number in whichever shape has it, that the two
// do not hold alike; a part that only one of them has differs at its
// first group. False when they hold the same.
bool first_difference(const ModuleShape& a, const ModuleShape& b, GroupNamed& where) {
    for (int part = 0; part < 2; ++part) {
        const int groups = a.groups[part] > b.groups[part] ? a.groups[part] : b.groups[part];
        for (int g = 0; g < groups; ++g) {
            if (a.loaded[part] == b.loaded[part] && same_group(a, b, part, g)) continue;
            const ModuleShape& named = g < a.groups[part] && a.loaded[part] ? a : b;
            where = GroupNamed{static_cast<int16_t>(part), named.number[part][g]};
            return true;
        }
        if (a.loaded[part] != b.loaded[part]) {
            where = GroupNamed{static_cast<int16_t>(part), 0};
            return true;
        }
    }
    where = GroupNamed{};
    return a.statements != b.statements;
}

}  // namespace

bool reload_same_module(int language, int width) {
    const ModuleShape before = shape_now();
    const bool other_language = language != console.text_language;
    const LoadReport report = reload_module(language, width);
    if (report.rejected) return false;
    // The questions that follow offer nothing to interrupt.
    help_line_then_text_area(HELP_POP);
    help_line_then_text_area(HELP_EMPTY);
    console.text_language = static_cast<int16_t>(language);
    if (report.interrupted)
        paper.last_reload = RELOAD_INTERRUPTED;
    else if (!first_difference(before, shape_now(), paper.reload_difference))
        paper.last_reload = RELOAD_SAME;
    else
        paper.last_reload = other_language ? RELOAD_LANGUAGES_DIFFER : RELOAD_CHANGED;
    return paper.last_reload == RELOAD_SAME;
}

int with_module_restored(int (*work)()) {
    const int width = datafile.text_line.line_width;
    console.text_language = console.ui_language;  // the texts in force are the user's language's
    const int result = work();
    if (datafile.rejected) return -1;
    if (console.text_language == console.ui_language && datafile.text_line.line_width == width) return result;
    // After a failed reload its outcome is what the report tells.
    const int16_t failed = paper.last_reload;
    const GroupNamed where = paper.reload_difference;
    const bool same = reload_same_module(console.ui_language, width);
    if (result < 0) {
        paper.last_reload = failed;
        paper.reload_difference = where;
    }
    return same ? result : -1;
}

// A reload stopped with Esc changed nothing on disk, and the other
// language's files did not change either when they hold other statements:
// each says so.
void report_module_changed() {
    beep();
    if (paper.last_reload == RELOAD_LANGUAGES_DIFFER) {
        const GroupNamed& where = paper.reload_difference;
        show_error(MESSAGE_PAUSE_MS, "\r\n%s %s %s %d%s\r\n", tr(T_LANGUAGES_DIFFER), tr(T_PART_WORDS[where.part]),
                   tr(T_DIFFERING_GROUP_WORD), where.group_number, tr(T_LANGUAGES_DIFFER_ENDING));
        return;
    }
    const TextPair& why = paper.last_reload == RELOAD_INTERRUPTED ? T_RELOAD_INTERRUPTED : T_MODULE_CHANGED;
    show_error(MESSAGE_PAUSE_MS, "\r\n%s\r\n", tr(why));
}

}  // namespace kt
