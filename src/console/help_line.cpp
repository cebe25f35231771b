// Row 25: the keys the current screen accepts, with a short stack so that a
// popup can put back the line beneath it. Every screen with a help line
// writes its text in rows 1 to 24, so showing one makes them the window.
#include <cstring>

#include "console/console.h"
#include "console/texts.h"

namespace kt {

static void push_help(int index) {
    if (console.help_depth == HELP_STACK_SIZE) {
        for (int i = 1; i < HELP_STACK_SIZE; ++i) console.help_stack[i - 1] = console.help_stack[i];
        --console.help_depth;
    }
    console.help_stack[console.help_depth++] = static_cast<int16_t>(index);
}

static int pop_help() {
    if (console.help_depth > 0) --console.help_depth;
    return console.help_depth > 0 ? console.help_stack[console.help_depth - 1] : 0;
}

namespace {

// The text of the first count entries and the last one, in form; its
// length, or more than HELP_TEXT_MAX when it does not fit.
int lay_out(const HelpLineRow& line, int language, HelpForm form, int count, char* out) {
    const bool tight = form >= HELP_FORM_TIGHT;
    int length = 0;
    out[0] = '\0';
    auto put = [&](const char* text) {
        const int n = static_cast<int>(std::strlen(text));
        if (length + n <= HELP_TEXT_MAX) std::memcpy(out + length, text, static_cast<size_t>(n) + 1);
        length += n;
    };
    for (int i = 0; i < line.count; ++i) {
        if (i >= count - 1 && i != line.count - 1) continue;  // left out
        const HelpEntry& entry = line.entries[i];
        const bool short_key = form >= HELP_FORM_TIGHT_KEYS && entry.key.short_label;
        const bool short_action = form >= HELP_FORM_SHORT && entry.short_action.fi;
        if (length > 0) put(tight ? " \xb3" : " \xb3 ");
        put(short_key ? entry.key.short_label : entry.key.label);
        if (entry.key.label[0] != '\0') put(tight ? " " : "  ");
        put((short_action ? entry.short_action : entry.action)[language]);
    }
    return length;
}

}  // namespace

void help_text(const HelpLineRow& line, int language, char* out) {
    if (line.written[language]) {
        std::strncpy(out, line.written[language], HELP_TEXT_MAX);
        out[HELP_TEXT_MAX] = '\0';
        return;
    }
    for (int count = line.count; count > 0; --count)
        for (int form = line.widest; form < HELP_FORM_COUNT; ++form)
            if (lay_out(line, language, static_cast<HelpForm>(form), count, out) <= HELP_TEXT_MAX) return;
    out[0] = '\0';
}

std::span<const HelpEntry> current_help_keys() {
    if (console.help_depth == 0) return {};
    const HelpLineRow& line = HELP_LINES[console.help_stack[console.help_depth - 1]];
    return {line.entries, static_cast<size_t>(line.count)};
}

static void copy_label(char* to, size_t size, const char* from) {
    std::strncpy(to, from, size - 1);
    to[size - 1] = '\0';
}

// The keys of the line on view, for a console that shows them beside the
// screen; a hint is no key.
static void offer_help_keys() {
    OfferedKey keys[OFFERED_KEYS_MAX];
    int n = 0;
    for (const HelpEntry& entry : current_help_keys()) {
        if (entry.key.key == 0 || n == OFFERED_KEYS_MAX) continue;
        keys[n].key = entry.key.key;
        copy_label(keys[n].key_label, sizeof keys[n].key_label, entry.key.label);
        copy_label(keys[n].action_label, sizeof keys[n].action_label, tr(entry.action));
        ++n;
    }
    offer_keys(OFFER_HELP_LINE, keys, n);
}

static void draw_help(int index) {
    int x = wherex(), y = wherey();
    window(1, HELP_LINE_ROW, SCREEN_COLS, HELP_LINE_ROW);
    set_role(ROLE_HELP_LINE);
    clrscr();
    char text[HELP_TEXT_MAX + 1];
    help_text(HELP_LINES[index], console.ui_language, text);
    print_centered(SCREEN_COLS, text);
    offer_help_keys();
    window(1, 1, SCREEN_COLS, TEXT_AREA_BOTTOM);
    set_role(ROLE_SCREEN);
    gotoxy(x, y);  // a position on row 25 is outside and ignored
}

int help_line_question(const Question& question) {
    int x = wherex(), y = wherey();
    window(1, HELP_LINE_ROW, SCREEN_COLS, HELP_LINE_ROW);
    set_role(ROLE_HELP_LINE);
    clrscr();
    int answer = ask(question);
    draw_help(console.help_depth > 0 ? int{console.help_stack[console.help_depth - 1]} : int{HELP_EMPTY});
    gotoxy(x, y);
    return answer;
}

void help_line_then_text_area(int index) {
    if (index >= HELP_LINE_COUNT) return;
    if (index >= 0)
        push_help(index);
    else
        index = pop_help();
    draw_help(index);
}

}  // namespace kt
