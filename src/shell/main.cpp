// The process entry: --help and --version before anything else, then the
// terminal is taken, the program runs, and the terminal is given back.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/texts.h"
#include "platform/terminal.h"
#include "shell/shell.h"

// Output that did not arrive (a full disk, a closed pipe) is a failure, as
// for the GNU programs.
static int output_status() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "ktentti: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kt::T_USAGE, stdout);
            return output_status();
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("ktentti %s\n", kt::PROGRAM_VERSION);
            return output_status();
        }
    }
    // BW must be known before the first cell is drawn.
    kt::parse_command_line(argc, argv);
    int started = kt::terminal_start(kt::monochrome);
    if (started != 0) {
        std::fputs(started == -2 ? kt::T_UNKNOWN_TERMINAL : kt::T_NO_TERMINAL, stderr);
        return 4;
    }
    int status = kt::run_program(argc, argv);
    kt::terminal_stop();
    return status;
}
