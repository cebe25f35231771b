// The start of every run: which parts, which statements in which order,
// and how they fall into pages of one group each.
#include <cstring>
#include <iterator>

#include "console/texts.h"
#include "session/session.h"

namespace kt {

constexpr int PART_LINE_CAPACITY = 80;  // 79 characters and the terminator
constexpr int RANDOM_TOP = 32767;

// A number this large is out of range anyway; stopping here keeps a long
// run of digits from overflowing.
constexpr int NUMBER_CEILING = 10000;

static bool already_chosen(int part) {
    for (int k = 0; k < session.chosen_part_count; ++k)
        if (session.chosen_parts[k] == part) return true;
    return false;
}

static void choose_part(int16_t part) {
    if (already_chosen(part)) beep();
    else session.chosen_parts[session.chosen_part_count++] = part;
}

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A run of digits is one part number; one that names no part while each of
// its digits does ("12" where the parts are 1 and 2) names each of those.
static bool choose_run(const char* run, int count, const int16_t* listed, int listed_count) {
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (n < NUMBER_CEILING) n = n * 10 + (run[i] - '0');
    if (n >= 1 && n <= listed_count) {
        choose_part(listed[n - 1]);
        return true;
    }
    for (int i = 0; i < count; ++i)
        if (run[i] < '1' || run[i] - '0' > listed_count) return false;
    for (int i = 0; i < count; ++i) choose_part(listed[run[i] - '1']);
    return true;
}

// Anything but digits only separates. False, with nothing chosen, when a
// number names no part.
static bool choose_from_line(const char* line, int length, const int16_t* listed, int listed_count) {
    session.chosen_part_count = 0;
    int i = 0;
    while (i < length) {
        if (!is_digit(line[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < length && is_digit(line[i])) ++i;
        if (!choose_run(line + start, i - start, listed, listed_count)) {
            session.chosen_part_count = 0;
            return false;
        }
    }
    return true;
}

// The question until its line names only parts that are there; a wrong
// number is answered below it with the parts' numbers. False after Esc,
// with none chosen.
static bool ask_parts(const int16_t* listed, int listed_count) {
    const int prompt_row = wherey();
    // The parts' numbers and the space between them.
    constexpr OfferedKey PART_KEYS[] = {{'1', "1", ""}, {'2', "2", ""}, {' ', "Space", ""}};
    offer_keys(OFFER_QUESTION, PART_KEYS, static_cast<int>(std::size(PART_KEYS)));
    for (;;) {
        set_role(ROLE_PART_TEXT);
        cprintf("%s: ", tr(T_PARTS_PROMPT));
        set_role(ROLE_PART_LIST);
        char line[PART_LINE_CAPACITY] = {};
        int length = read_line(line, PART_LINE_CAPACITY);
        if (length == LINE_ESCAPED) {
            session.chosen_part_count = 0;
            withdraw_keys(OFFER_QUESTION);
            return false;
        }
        if (length > PART_LINE_CAPACITY - 1) length = PART_LINE_CAPACITY - 1;
        cputs("\r\n");
        clreol();  // an earlier answer to a wrong number
        if (choose_from_line(line, length, listed, listed_count)) {
            withdraw_keys(OFFER_QUESTION);
            return true;
        }
        beep();
        set_role(ROLE_PART_WARNING);
        cputs(tr(T_PARTS_NUMBERS));
        gotoxy(1, prompt_row);
        clreol();
    }
}

int choose_parts() {
    clrscr();
    cprintf("%s\r\n\n", tr(T_PARTS_HEADING));
    // The colors of this screen stay as they are on a monochrome display.
    set_role(ROLE_PART_LIST);
    int16_t listed[2];
    int listed_count = 0;
    for (int part = 0; part < 2; ++part) {
        if (the_module.part_file_length[part] == -1) continue;
        listed[listed_count++] = static_cast<int16_t>(part);
        cprintf("   %2d. %s\r\n", listed_count, tr(T_PART_TITLES[part]));
    }
    if (listed_count <= 1) {
        if (listed_count == 1) session.chosen_parts[0] = listed[0];
        session.chosen_part_count = static_cast<int16_t>(listed_count);
    } else {
        set_role(ROLE_PART_TEXT);
        cprintf("\n%s\r\n\n", tr(T_PARTS_INSTRUCTION));
        if (!ask_parts(listed, listed_count)) {
            set_foreground_exact(LIGHTGRAY);
            return PARTS_ESCAPED;
        }
    }
    set_role(ROLE_PART_TEXT);
    return session.chosen_part_count;
}

static int statement_rows(const StatementRecord& r) {
    int rows = r.line_count + 1;
    return rows < 3 ? 3 : rows;
}

static bool in_selection(int from, int position) {
    for (int i = from; i < session.selection_count; ++i)
        if (session.selection[i] == position) return true;
    return false;
}

static int order_key(int position) {
    const StatementRecord& r = statement_index[position];
    return r.part * MAX_GROUPS + r.group_index;
}

// Appends a drawn position and moves it forward past every entry of a later
// part or group, so the draws come out ordered by part and group.
static void insert_in_order(int position) {
    int key = order_key(position);
    int i = session.selection_count++;
    while (i > 0 && order_key(session.selection[i - 1]) > key) {
        session.selection[i] = session.selection[i - 1];
        --i;
    }
    session.selection[i] = static_cast<int16_t>(position);
}

static int part_statement_count(int part) {
    int n = 0;
    for (int i = 0; i < the_module.statement_count; ++i)
        if (statement_index[i].part == part) ++n;
    return n;
}

static void draw_browse(int part) {
    // A part smaller than the draw gives all its statements: the target can
    // then always be reached.
    int available = part_statement_count(part);
    int target = session.selection_count + (available < BROWSE_PER_PART ? available : BROWSE_PER_PART);
    while (session.selection_count < target) {
        int32_t position = static_cast<int32_t>(random15()) * the_module.statement_count / RANDOM_TOP;
        if (position >= the_module.statement_count || statement_index[position].part != part) continue;
        if (in_selection(0, position)) continue;
        ++session.drawn_count[part][statement_index[position].group_index];
        insert_in_order(position);
    }
}

static void take_whole_part(int part) {
    for (int i = 0; i < the_module.statement_count; ++i) {
        if (statement_index[i].part != part) continue;
        ++session.drawn_count[part][statement_index[i].group_index];
        session.selection[session.selection_count++] = static_cast<int16_t>(i);
    }
}

void draw_from_group(int first, int n, int want) {
    const int group_start = session.selection_count;
    while (session.selection_count - group_start < want) {
        int32_t r = static_cast<int32_t>(random15()) * n / RANDOM_TOP;
        if (r == n) continue;
        if (in_selection(group_start, first + r)) continue;
        session.selection[session.selection_count++] = static_cast<int16_t>(first + r);
    }
}

void draw_exam() {
    session.selection_count = 0;
    for (int k = 0; k < session.chosen_part_count; ++k) {
        int part = session.chosen_parts[k];
        int pos = 0;
        while (pos < the_module.statement_count && statement_index[pos].part != part) ++pos;
        for (int g = 0; g < the_module.group_count[part]; ++g) {
            int n = the_module.group_statement_count[part][g];
            int want = EXAM_COMPOSITION[part][g] < n ? EXAM_COMPOSITION[part][g] : n;
            session.drawn_count[part][g] = static_cast<int16_t>(want);
            draw_from_group(pos, n, want);
            while (pos < the_module.statement_count && statement_index[pos].group_index == g &&
                   statement_index[pos].part == part)
                ++pos;
        }
    }
}

// Pages of one group each, as many statements as fit the page's rows; a
// statement too tall for a page gets one of its own.
static int split_pages() {
    session.page_count = 0;
    int rows_used = 0;
    int previous_part = -1, previous_group = -1;
    int rows = 0;
    for (int i = 0; i < session.selection_count; ++i) {
        const StatementRecord& r = statement_index[session.selection[i]];
        rows = statement_rows(r);
        if (r.part != previous_part || r.group_index != previous_group ||
            rows_used + rows > PAGE_ROW_BUDGET) {
            rows_used = 0;
            ++session.page_count;
            previous_part = r.part;
            previous_group = r.group_index;
        }
        session.selection_page[i] = session.page_count;
        rows_used += rows;
    }
    return session.selection_count == 0 ? 0 : rows;
}

void say_nothing_found() {
    cprintf("%s\r\n", tr(T_NOTHING_FOUND));
    delay(NOTHING_FOUND_PAUSE_MS);
}

// The examination in sections takes both parts without asking; the menu
// has made sure that both are there.
static void choose_both_parts() {
    session.chosen_parts[0] = PART_REGULATIONS;
    session.chosen_parts[1] = PART_TRAFFIC;
    session.chosen_part_count = 2;
}

int build_selection(int type) {
    session.session_type = static_cast<int16_t>(type);
    if (type == SESSION_SECTIONS) {
        choose_both_parts();
        draw_sections();
    } else if (type == SESSION_PRACTICE) {
        std::memset(session.drawn_count, 0, sizeof session.drawn_count);
        draw_practice();
    } else if (const int chosen = choose_parts(); chosen <= 0) {
        session.selection_count = 0;
        session.page_count = 0;
        return chosen;
    } else if (type == SESSION_EXAM) {
        draw_exam();
    } else {
        session.selection_count = 0;
        for (int k = 0; k < session.chosen_part_count; ++k) {
            int part = session.chosen_parts[k];
            for (int g = 0; g < MAX_GROUPS; ++g) session.drawn_count[part][g] = 0;
            if (type == SESSION_BROWSE)
                draw_browse(part);
            else
                take_whole_part(part);
        }
    }
    if (session.selection_count == 0) say_nothing_found();
    return split_pages();
}

int keep_marked_statements() {
    int kept = 0;
    int16_t* drawn = session.selection;
    for (int i = 0; i < session.selection_count; ++i)
        if (statement_index[drawn[i]].user_answer == 'X') drawn[kept++] = drawn[i];
    session.selection_count = static_cast<int16_t>(kept);
    return kept;
}

}  // namespace kt
