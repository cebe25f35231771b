// Row 25: the keys the current screen accepts, with a short stack so that a
// popup can put back the line beneath it. Every screen with a help line
// writes its text in rows 1 to 24, so showing one makes them the window.
#include <cstring>
#include <iterator>

#include "console/console.h"
#include "console/texts.h"

namespace kt {

namespace {

// The keys as a help line names them.
struct NamedKey {
    const char* name;
    int key;
};
constexpr NamedKey HELP_KEY_NAMES[] = {
    {"Enter", KEY_CR}, {"Esc", KEY_ESC}, {"ESC", KEY_ESC}, {"PgDn", EXT_PGDN},
    {"PgUp", EXT_PGUP}, {"F10/^D", EXT_F10}, {"F10", EXT_F10},
};
constexpr char ENTRY_SEPARATOR = '\xb3';  // the help line's vertical bar

int named_key(const char* name, size_t length) {
    for (const NamedKey& k : HELP_KEY_NAMES)
        if (std::strlen(k.name) == length && std::strncmp(k.name, name, length) == 0) return k.key;
    return -1;
}

void copy_label(char* to, size_t size, const char* from, size_t length) {
    if (length >= size) length = size - 1;
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// Each entry of a help line, "key  action", as a key the screen takes.
void offer_help_keys(const char* text) {
    OfferedKey keys[OFFERED_KEYS_MAX];
    int n = 0;
    for (const char* entry = text; *entry && n < OFFERED_KEYS_MAX;) {
        while (*entry == ' ') ++entry;
        const char* end = std::strchr(entry, ENTRY_SEPARATOR);
        if (!end) end = entry + std::strlen(entry);
        size_t name_length = std::strcspn(entry, " ");
        if (name_length > static_cast<size_t>(end - entry)) name_length = static_cast<size_t>(end - entry);
        const char* action = entry + name_length;
        while (action < end && *action == ' ') ++action;
        size_t action_length = static_cast<size_t>(end - action);
        while (action_length > 0 && action[action_length - 1] == ' ') --action_length;
        const int key = named_key(entry, name_length);
        if (key >= 0) {
            keys[n].key = key;
            copy_label(keys[n].key_label, sizeof keys[n].key_label, entry, name_length);
            copy_label(keys[n].action_label, sizeof keys[n].action_label, action, action_length);
            ++n;
        }
        entry = *end ? end + 1 : end;
    }
    offer_keys(OFFER_HELP_LINE, keys, n);
}

}  // namespace

int16_t help_stack[HELP_STACK_SIZE] = {};
int16_t help_depth = 0;

static void push_help(int index) {
    if (help_depth == HELP_STACK_SIZE) {
        for (int i = 1; i < HELP_STACK_SIZE; ++i) help_stack[i - 1] = help_stack[i];
        --help_depth;
    }
    help_stack[help_depth++] = static_cast<int16_t>(index);
}

static int pop_help() {
    if (help_depth > 0) --help_depth;
    return help_depth > 0 ? help_stack[help_depth - 1] : 0;
}

static void draw_help(int index) {
    int x = wherex(), y = wherey();
    window(1, HELP_LINE_ROW, SCREEN_COLS, HELP_LINE_ROW);
    if (monochrome)
        set_colors(BLACK, LIGHTGRAY);
    else
        set_colors(WHITE, BROWN);
    clrscr();
    print_centered(SCREEN_COLS, tr(T_HELP_LINES[index]));
    offer_help_keys(tr(T_HELP_LINES[index]));
    window(1, 1, SCREEN_COLS, TEXT_AREA_BOTTOM);
    set_colors(LIGHTGRAY, BLACK);
    gotoxy(x, y);  // a position on row 25 is outside and ignored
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
