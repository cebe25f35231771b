// The command line (language and monochrome) and where the program lies.
#include <strings.h>

#include <cstring>

#include "shell/shell.h"

namespace kt {

static bool has_prefix(const char* arg, const char* prefix) {
    return strncasecmp(arg, prefix, 2) == 0;
}

void parse_command_line(int argc, const char* const* argv) {
    int examined = argc - 1 < ARGUMENTS_EXAMINED ? argc - 1 : ARGUMENTS_EXAMINED;
    for (const char* prefix : {"SU", "SV"}) {
        bool found = false;
        for (int i = 1; i <= examined && !found; ++i) found = has_prefix(argv[i], prefix);
        if (found) {
            console.ui_language = console.text_language = prefix[1] == 'U' ? LANG_FI : LANG_SV;
            break;
        }
    }
    console.monochrome = 0;
    for (int i = 1; i <= examined; ++i)
        if (strcasecmp(argv[i], "BW") == 0) console.monochrome = 1;
}

// On Linux the first place is the executable's own directory and the second
// the current directory; they name one place when the program is started
// from its own directory, and the search then looks there once.
void locate_program() {
    char cwd[SEARCH_DIR_MAX + 1];
    datafile.search_dir[1][0] = '\0';
    if (program_directory(datafile.search_dir[0], sizeof datafile.search_dir[0]) != 0)
        datafile.search_dir[0][0] = '\0';
    datafile.program_in_current_dir = 0;
    if (datafile.search_dir[0][0] != '\0' && current_directory(cwd, sizeof cwd - 1) == 0) {
        size_t n = std::strlen(cwd);
        if (n == 0 || cwd[n - 1] != '/') std::strcat(cwd, "/");
        datafile.program_in_current_dir = std::strcmp(cwd, datafile.search_dir[0]) == 0 ? 1 : 0;
    }
    locate_data_folders();
}

}  // namespace kt
