// The platform's test settings, made through its settings header.
#include "support/platform_testing.h"

#include <cstring>

#include "platform/backend.h"
#include "platform/settings.h"
#include "platform/state.h"

namespace kt {

int file_exists(const char* path) {
    FileHandle f = file_open_read(path);
    if (f == NO_FILE) return 0;
    file_close(f);
    return 1;
}

void set_file_length_failure(int on) { platform.file_lengths_fail = on != 0; }

void heap_set_cap(int64_t bytes) { platform.heap_cap = bytes < 0 ? -1 : bytes; }

void set_print_command(const char* path) {
    const char* p = path && *path ? path : DEFAULT_PRINT_COMMAND;
    if (std::strlen(p) < sizeof print_command) std::strcpy(print_command, p);
}

void set_print_time_limit(int ms) { print_time_limit = ms > 0 ? ms : PRINT_TIME_LIMIT_MS; }

void set_printer_takes_pdf(int on) { printer_pdf = on < 0 ? DEFAULT_PRINTER_TAKES_PDF : on != 0; }

void set_abnormal_hook(void (*hook)()) { platform.abnormal_hook = hook; }

void reset_screen() {
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    textattr(ATTR_BLANK);
    clrscr();
    mark_screen_dirty();
}

int screen_row_text(int row, char* buf, int size) {
    if (row < 1 || row > SCREEN_ROWS || size < 1) return -1;
    int n = size - 1 < SCREEN_COLS ? size - 1 : SCREEN_COLS;
    for (int i = 0; i < n; ++i) buf[i] = static_cast<char>(screen().cells[row - 1][i].ch);
    buf[n] = '\0';
    return n;
}

void reset_platform() {
    reset_screen();
    seed_random(1);
    set_print_command(nullptr);
    set_print_time_limit(PRINT_TIME_LIMIT_MS);
    set_printer_takes_pdf(-1);
    heap_set_cap(-1);
    set_file_length_failure(0);
}

}  // namespace kt
