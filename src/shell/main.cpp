// The process entry: --help and --version before anything else, then the
// terminal is taken, the program runs, and the terminal is given back.
#include <cerrno>
#include <cstdio>
#include <cstring>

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
int output_status() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "ktentti: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int STATUS_NO_TERMINAL = 4;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kt::T_USAGE, stdout);
            std::printf(kt::T_USAGE_ENDINGS[kt::data_convention()], kt::INSTALLED_DATA_FOLDER);
            return output_status();
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf(kt::T_VERSION_NOTICE, "ktentti", kt::PROGRAM_VERSION, kt::LICENCE_FILE);
            return output_status();
        }
    }
    // BW must be known before the first cell is drawn.
    kt::parse_command_line(argc, argv);
    int started = kt::terminal_start(kt::monochrome);
    if (started != 0) {
        std::fputs(why_no_terminal(started), stderr);
        return STATUS_NO_TERMINAL;
    }
    int status = kt::run_program(argc, argv);
    kt::terminal_stop();
    return status;
}
