// The sink of a document on the program's own screen (CON), shown a
// screenful at a time: a form feed ends a page, and the pause comes there
// and whenever a line end would scroll a line off the window unread. The next page, or
// the rest of a long one, begins on a cleared window, so no line of a page
// is lost under the next one, and the form feed itself is never drawn.
// The window is cleared only when more of the document follows: after the
// last page the dialogue goes on below it.
#include "console/texts.h"
#include "paper/paper.h"

namespace kt {

namespace {

constexpr char FORM_FEED = 0x0C;
constexpr char LINE_FEED = '\n';

// Enter shows what follows, Esc stops the document.
void pause_for_next_page() {
    help_line_then_text_area(HELP_SCREEN_PAGE);
    for (;;) {
        const int key = read_key();
        if (key == KEY_CR) break;
        if (key == KEY_ESC) {
            paper.screen_stopped = true;
            break;
        }
        beep();
    }
    help_line_then_text_area(HELP_POP);
    paper.screen_paused = true;
}

bool on_last_row() { return wherey() == window_bottom() - window_top() + 1; }

void begin_screen_pages(const char*) {
    paper.screen_stopped = false;
    paper.screen_paused = false;
}

void show_on_screen_pages(unsigned char byte) {
    if (paper.screen_stopped) return;
    if (byte == FORM_FEED || (byte == LINE_FEED && on_last_row())) {
        pause_for_next_page();
        return;
    }
    if (paper.screen_paused) clrscr();
    paper.screen_paused = false;
    putch(byte);
}

int nothing_to_end() { return 0; }

}  // namespace

const DocumentSink SCREEN_SINK{begin_screen_pages, show_on_screen_pages, nothing_to_end, false};

}  // namespace kt
