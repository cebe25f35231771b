#include "real_load.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support.h"

namespace kt::bench {

namespace {

constexpr long long START_TIMEOUT_NS = 30'000'000'000;
constexpr int QUIT_LIMIT_MS = 1000;  // from X in the menu to the end
// The menu key that switches the language, in Finnish and in Swedish, and
// the total's label that each language's load screen then shows.
constexpr char SWITCH_KEY[2] = {'V', 'S'};
constexpr const char32_t* TOTAL_LABELS[2] = {U"Yhteensä", U"Sammanlagt"};
constexpr char MENU_PROMPT[] = "Valinta:";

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

bool RealProgram::start(const std::string& program, const std::string& folder) {
    std::error_code ec;
    std::string copy = folder + "/ktentti";
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    pid_ = start_in_terminal(folder, copy, master_);
    return pid_ > 0;
}

void RealProgram::key(char k) { write_all(master_, &k, 1); }

// Everything the program sends until it falls quiet, fed to the screen.
long long RealProgram::take_until_quiet(long long timeout_ns) {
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
        screen_.feed(std::string(buf, static_cast<size_t>(n)));
    }
}

bool RealProgram::reach_menu() {
    long long start = now_ns();
    for (;;) {
        for (int r = 0; r < VT_ROWS; ++r) {
            std::u32string row = row_text(screen_.state(), r);
            std::u32string prompt(MENU_PROMPT, MENU_PROMPT + sizeof MENU_PROMPT - 1);
            if (row.find(prompt) != std::u32string::npos) return true;
        }
        if (now_ns() - start > START_TIMEOUT_NS) return false;
        key('\r');
        take_until_quiet(QUIET_NS);
    }
}

bool RealProgram::time_switch(int part_total, long long& key_to_last_ns) {
    long long key_ns = now_ns();
    key(SWITCH_KEY[language_]);
    long long last = take_until_quiet(START_TIMEOUT_NS);
    language_ = 1 - language_;
    bool whole = last > 0 && shows_both_totals(screen_.state(), part_total);
    key_to_last_ns = last - key_ns;
    key('\r');  // the closing prompt: back to the menu
    take_until_quiet(QUIET_NS);
    return whole;
}

void RealProgram::stop() {
    if (pid_ <= 0) return;
    key('X');  // from the menu: quit
    take_until_quiet(QUIET_NS);
    end_child(pid_, QUIT_LIMIT_MS);
    close(master_);
    pid_ = -1;
}

}  // namespace kt::bench
