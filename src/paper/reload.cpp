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
};

ModuleShape shape_now() {
    ModuleShape shape{};
    shape.statements = the_module.statement_count;
    for (int part = 0; part < 2; ++part) {
        shape.loaded[part] = the_module.part_file_length[part] >= 0;
        shape.groups[part] = the_module.group_count[part];
        for (int g = 0; g < MAX_GROUPS; ++g)
            shape.in_group[part][g] = the_module.group_statement_count[part][g];
    }
    return shape;
}

bool same_shape(const ModuleShape& a, const ModuleShape& b) {
    if (a.statements != b.statements) return false;
    for (int part = 0; part < 2; ++part) {
        if (a.loaded[part] != b.loaded[part] || a.groups[part] != b.groups[part]) return false;
        if (std::memcmp(a.in_group[part], b.in_group[part], sizeof a.in_group[part]) != 0)
            return false;
    }
    return true;
}

}  // namespace

bool reload_same_module(int language, int width) {
    const ModuleShape before = shape_now();
    const LoadReport report = reload_module(language, width);
    if (report.rejected) return false;
    // The questions that follow offer nothing to interrupt.
    help_line_then_text_area(HELP_POP);
    help_line_then_text_area(HELP_EMPTY);
    console.text_language = static_cast<int16_t>(language);
    if (report.interrupted)
        paper.last_reload = RELOAD_INTERRUPTED;
    else
        paper.last_reload = same_shape(before, shape_now()) ? RELOAD_SAME : RELOAD_CHANGED;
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
    const bool same = reload_same_module(console.ui_language, width);
    if (result < 0) paper.last_reload = failed;
    return same ? result : -1;
}

// A reload stopped with Esc changed nothing on disk: it says so.
void report_module_changed() {
    beep();
    const TextPair& why = paper.last_reload == RELOAD_INTERRUPTED ? T_RELOAD_INTERRUPTED : T_MODULE_CHANGED;
    show_error(MESSAGE_PAUSE_MS, "\r\n%s\r\n", tr(why));
}

}  // namespace kt
