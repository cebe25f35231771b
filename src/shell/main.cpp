// The process entry: --help and --version before anything else, then the
// terminal is taken, the program runs, and the terminal is given back.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The help in the language of the user's messages: the first of LC_ALL,
// LC_MESSAGES and LANG that is set decides, as for every program.
struct Usage {
    const char* head;
    const char* const* endings;  // by data convention
};

Usage usage_text() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') continue;
        if (std::strncmp(value, "fi", 2) == 0) return {kt::T_USAGE_FI, kt::T_USAGE_ENDINGS_FI};
        if (std::strncmp(value, "sv", 2) == 0) return {kt::T_USAGE_SV, kt::T_USAGE_ENDINGS_SV};
        break;
    }
    return {kt::T_USAGE, kt::T_USAGE_ENDINGS};
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int STATUS_NO_TERMINAL = 4;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            const Usage usage = usage_text();
            std::fputs(usage.head, stdout);
            char installed[kt::PLATFORM_PATH_SIZE];
            kt::shown_folder(kt::INSTALLED_DATA_FOLDER, installed, sizeof installed);
            std::printf(usage.endings[kt::data_convention()], installed);
            return output_status();
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf(kt::T_VERSION_NOTICE, "ktentti", kt::PROGRAM_VERSION, kt::LICENCE_FILE);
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
