// The process entry: --help and --version before anything else, then the
// terminal is taken, the program runs, and the terminal is given back.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "console/texts.h"
#include "platform/real_console.h"
#include "shell/shell.h"

namespace {

const char* why_no_terminal(int reason) {
    switch (reason) {
    case kt::TERMINAL_UNKNOWN_TYPE: return kt::T_UNKNOWN_TERMINAL;
    case kt::TERMINAL_NO_TYPE: return kt::T_NO_TERMINAL_TYPE;
    case kt::TERMINAL_NO_CURSOR_ADDRESSING: return kt::T_NO_CURSOR_ADDRESSING;
    default: return kt::T_NO_TERMINAL;
    }
}

// Output that did not arrive (a full disk, a closed pipe) is a failure, as
// for the GNU programs.
int output_status(bool written = true) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && written) return 0;
    std::fprintf(stderr, "ktentti: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

// The help in the language the user reads the system in.
struct Usage {
    const char* head;
    const char* const* endings;  // by data convention
};
constexpr Usage USAGES[] = {
    {kt::T_USAGE, kt::T_USAGE_ENDINGS},        // USER_ENGLISH
    {kt::T_USAGE_FI, kt::T_USAGE_ENDINGS_FI},  // USER_FINNISH
    {kt::T_USAGE_SV, kt::T_USAGE_ENDINGS_SV},  // USER_SWEDISH
};
static_assert(std::size(USAGES) == kt::USER_LANGUAGES, "one help per language");

int write_usage() {
    const Usage& usage = USAGES[kt::user_language()];
    char installed[kt::PLATFORM_PATH_SIZE];
    kt::shown_folder(kt::INSTALLED_DATA_FOLDER, installed, sizeof installed);
    char manual[kt::PLATFORM_PATH_SIZE + 16];
    kt::manual_command(manual, sizeof manual);
    char ending[3 * kt::PLATFORM_PATH_SIZE];
    std::snprintf(ending, sizeof ending, usage.endings[kt::data_convention()], installed, manual);
    return output_status(kt::write_standard_text(usage.head) == 0 && kt::write_standard_text(ending) == 0);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int STATUS_NO_TERMINAL = 4;
    for (int i = 1; i < argc && i <= kt::ARGUMENTS_EXAMINED; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return write_usage();
        if (std::strcmp(argv[i], "--version") == 0) {
            char licence[kt::PLATFORM_PATH_SIZE];
            kt::licence_place(licence, sizeof licence);
            std::printf(kt::T_VERSION_NOTICE, "ktentti", kt::PROGRAM_VERSION, licence);
            return output_status();
        }
    }
    // BW must be known before the first cell is drawn.
    kt::parse_command_line(argc, argv);
    int started = kt::terminal_start(kt::console.monochrome);
    if (started != 0) {
        std::fputs(why_no_terminal(started), stderr);
        return STATUS_NO_TERMINAL;
    }
    int status = kt::run_program(argc, argv);
    kt::terminal_stop();
    return status;
}
