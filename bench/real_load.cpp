#include "real_load.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "screen_image.h"
#include "support.h"

namespace kt::bench {

namespace {

constexpr long long START_TIMEOUT_NS = 30'000'000'000;
constexpr int QUIT_LIMIT_MS = 1000;  // from X in the menu to the end
// The menu key that switches the language, in Finnish and in Swedish, and
// the total's label that each language's load screen then shows.
constexpr char SWITCH_KEY[2] = {'V', 'S'};
constexpr const char32_t* TOTAL_LABELS[2] = {U"Yhteensä", U"Sammanlagt"};
constexpr char32_t MENU_PROMPT[] = U"Valinta:";
constexpr char32_t TITLE[] = U"HARJOITTELU";
constexpr char32_t FIRST_PAGE[] = U"sivu 1";
constexpr char32_t RESULTS[] = U"Tuloksesi";
constexpr char EXAMINATION_KEY = 'T', REGULATIONS_PART = '1', CHECK_KEY = 4;  // Ctrl-D

std::u32string row_text(const VtState& screen, int row) {
    std::u32string text;
    for (const VtCell& c : screen.cells[row]) text += c.ch;
    return text;
}

// How many times the row shows label followed by blanks and the number.
int totals_in_row(const std::u32string& row, const char32_t* label, int number) {
    std::u32string digits;
    for (char c : std::to_string(number)) digits += static_cast<char32_t>(c);
    int found = 0;
    for (size_t at = row.find(label); at != std::u32string::npos; at = row.find(label, at + 1)) {
        size_t p = at + std::char_traits<char32_t>::length(label);
        while (p < row.size() && row[p] == U' ') ++p;
        bool number_ends = p + digits.size() >= row.size() || row[p + digits.size()] < U'0' ||
                           row[p + digits.size()] > U'9';
        if (row.compare(p, digits.size(), digits) == 0 && number_ends) ++found;
    }
    return found;
}

}  // namespace

bool shows_both_totals(const VtState& screen, int part_total) {
    for (const char32_t* label : TOTAL_LABELS) {
        int found = 0;
        for (int r = 0; r < VT_ROWS; ++r) found += totals_in_row(row_text(screen, r), label, part_total);
        if (found == 2) return true;
    }
    return false;
}

bool copy_to_swedish(const std::string& folder) {
    std::error_code ec;
    std::filesystem::copy_file(folder + "/RAMAAR", folder + "/RABEST", ec);
    if (!ec) std::filesystem::copy_file(folder + "/RALIIK", folder + "/RATRAF", ec);
    return !ec;
}

bool PtyChild::start(const std::string& program, const std::string& folder, const std::string& argument) {
    pid_ = start_in_terminal(folder, program, argument, master_);
    return pid_ > 0;
}

void PtyChild::key(char k) { write_all(master_, &k, 1); }

// Everything the program sends until it falls quiet, fed to the screen.
long long PtyChild::take_until_quiet(long long timeout_ns) {
    long long last = 0;
    long long since = now_ns();
    for (;;) {
        long long wait_ns = (last ? last + QUIET_NS : since + timeout_ns) - now_ns();
        if (wait_ns <= 0) return last;
        struct pollfd p = {master_, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(wait_ns / 1'000'000) + 1);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) continue;
        char buf[65536];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return last;  // the program has ended
        last = now_ns();
        taken_bytes_ += n;
        screen_.feed(std::string(buf, static_cast<size_t>(n)));
    }
}

long long PtyChild::time_key(char k) {
    long long key_ns = now_ns();
    long before = taken_bytes_;
    key(k);
    long long last = take_until_quiet(START_TIMEOUT_NS);
    key_bytes_ = taken_bytes_ - before;
    return last > 0 ? last - key_ns : 0;
}

void PtyChild::stop() {
    if (pid_ <= 0) return;
    key('X');  // from the menu: quit
    take_until_quiet(QUIET_NS);
    hang_up();
}

void PtyChild::hang_up() {
    if (pid_ <= 0) return;
    close(master_);
    end_child(pid_, QUIT_LIMIT_MS);
    pid_ = -1;
}

bool RealProgram::start(const std::string& program, const std::string& folder) {
    std::error_code ec;
    std::string copy = folder + "/ktentti";
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec && PtyChild::start(copy, folder, "SU");
}

bool PtyChild::shows(const char32_t* text) const {
    for (int r = 0; r < VT_ROWS; ++r)
        if (row_text(screen(), r).find(text) != std::u32string::npos) return true;
    return false;
}

long long PtyChild::time_key_to_first_byte(char k) {
    long long key_ns = now_ns();
    key(k);
    struct pollfd p = {master_, POLLIN, 0};
    int r;
    do r = poll(&p, 1, static_cast<int>(START_TIMEOUT_NS / 1'000'000));
    while (r < 0 && errno == EINTR);
    long long first = r > 0 ? now_ns() - key_ns : 0;
    take_until_quiet(QUIET_NS);
    return first;
}

long long RealProgram::time_title_key() {
    take_until_quiet(START_TIMEOUT_NS);  // the title, which then waits
    return shows(TITLE) ? time_key_to_first_byte('\r') : 0;
}

long long RealProgram::time_check() {
    key(EXAMINATION_KEY);
    take_until_quiet(START_TIMEOUT_NS);
    key(REGULATIONS_PART);
    key('\r');
    take_until_quiet(START_TIMEOUT_NS);
    if (!shows(FIRST_PAGE)) return 0;
    long long ns = time_key(CHECK_KEY);
    return shows(RESULTS) ? ns : 0;
}

bool RealProgram::reach_menu() {
    long long start = now_ns();
    for (;;) {
        if (shows(MENU_PROMPT)) return true;
        if (now_ns() - start > START_TIMEOUT_NS) return false;
        key('\r');
        take_until_quiet(QUIET_NS);
    }
}

bool RealProgram::time_switch(int part_total, long long& key_to_last_ns, VtState* load_screen) {
    key_to_last_ns = time_key(SWITCH_KEY[language_]);
    language_ = 1 - language_;
    bool whole = key_to_last_ns > 0 && shows_both_totals(screen(), part_total);
    if (load_screen) *load_screen = screen();
    key('\r');  // the closing prompt: back to the menu
    take_until_quiet(QUIET_NS);
    return whole;
}

bool PaintFloor::start(const std::string& floor_program, const std::string& folder, const VtState& menu,
                       const VtState& load) {
    std::string images = folder + "/paint_floor.screens";
    if (!write_screen_images(images, menu, load) || !PtyChild::start(floor_program, folder, images))
        return false;
    return take_until_quiet(START_TIMEOUT_NS) > 0;  // its first picture: the menu
}

long long PaintFloor::time_paint(VtState* load_screen) {
    long long ns = time_key(SWITCH_KEY[0]);
    if (load_screen) *load_screen = screen();
    key('\r');
    take_until_quiet(QUIET_NS);
    return ns;
}

}  // namespace kt::bench
