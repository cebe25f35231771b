// The data folders besides the program's own places, from the environment:
// KTENTTI_DATA, then the system's conventional data folders, then where the
// files are installed.
#include <cstdio>
#include <cstdlib>

#include "shell/shell.h"

namespace kt {

const char* const INSTALLED_DATA_FOLDER = KT_INSTALLED_DATA_DIR;

void locate_data_folders() {
    clear_data_folders();
    const char* named = std::getenv("KTENTTI_DATA");
    std::snprintf(datafile.named_data_folder, sizeof datafile.named_data_folder, "%s", named ? named : "");
    int count = 0;
    int installed = 0;
    // The last row is kept for the installed folder; the search goes on
    // through the system's list past the rows it fills.
    for (int i = 0;; ++i) {
        if (count == DATA_FOLDERS_MAX - 1) {
            datafile.more_data_folders_from = i;
            break;
        }
        DataFolder& folder = data_folders[count];
        if (conventional_data_folder(i, folder.path, sizeof folder.path, &installed) != 0) break;
        folder.installed = installed != 0;
        if (folder.path[0]) ++count;
    }
    DataFolder& last = data_folders[DATA_FOLDERS_MAX - 1];
    std::snprintf(last.path, sizeof last.path, "%s", INSTALLED_DATA_FOLDER);
    last.installed = true;
}

}  // namespace kt
