// Finding a data file: in the folder named for the data, beside the
// program, in the current directory, in the user's and the system's data
// folders.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "console/texts.h"
#include "datafile/datafile.h"

namespace kt {

// Looks for a data file by trying one folder after another, and readies the byte reader for the
// first file that opens. open_statement_file starts the search and open_in_places sets its order,
// drawing on this table and on the search fields of datafile. While places fail, the first reason
// other than a missing file is kept for open_failure_words. The same folders serve afterwards to
// choose the advice given to the user and to list where the search went.
DataFolder data_folders[DATA_FOLDERS_MAX] = {};

void clear_data_folders() {
    // A negative start switches off the loops over conventional_data_folder. Below, entries that
    // are already clear are only read, not written.
    datafile.more_data_folders_from = -1;
    for (DataFolder& folder : data_folders) {
        if (folder.path[0] != '\0') folder.path[0] = '\0';
        if (folder.installed) folder.installed = false;
    }
}

constexpr int PATH_SIZE = static_cast<int>(sizeof datafile.data_file_path);

// Appends text to path; false when the path would not fit.
static bool append(char* path, const char* text) { return path_append(path, PATH_SIZE, text); }

static bool ends_with_separator(const char* s) {
    size_t n = std::strlen(s);
    return n > 0 && is_path_separator(s[n - 1]);
}

// An empty search_dir gives the bare name, which the system takes from the current directory;
// folder_path refuses an empty folder instead, as an unused slot. "C:/KT" and "RAOPAS" give
// "C:/KT/RAOPAS".
static bool place_path(int place, const char* name, char* path) {
    path[0] = '\0';
    if (!append(path, datafile.search_dir[place])) return false;
    if (datafile.search_dir[place][0] != '\0' && !ends_with_separator(datafile.search_dir[place]) &&
        !append(path, "/"))
        return false;
    return append(path, name);
}

static bool folder_path(const char* folder, const char* name, char* path) {
    path[0] = '\0';
    if (folder[0] == '\0' || !append(path, folder)) return false;
    if (!ends_with_separator(folder) && !append(path, "/")) return false;
    return append(path, name);
}

// A data file is a regular file no larger than any module can be. The
// first reason other than a missing file is the one to tell the user.
static FileHandle open_data_path(const char* path) {
    FileHandle f = file_open_read(path);
    int failure = f == NO_FILE ? file_open_failure() : 0;
    if (f != NO_FILE && file_length(f) > DATA_FILE_MAX) {
        file_close(f);
        f = NO_FILE;
        failure = OPEN_TOO_LARGE;
    }
    // Only OPEN_MISSING is replaced: if the first place holds an unreadable file and the later
    // ones none, the unreadable one is reported. A file that is too large does not end the search
    // either.
    if (f == NO_FILE && datafile.data_open_failure == OPEN_MISSING)
        datafile.data_open_failure = static_cast<int16_t>(failure);
    return f;
}

static FileHandle open_in_folder(const char* folder, const char* name, char* path) {
    return folder_path(folder, name, path) ? open_data_path(path) : NO_FILE;
}

// Every place in order; the first that holds the file wins.
static FileHandle open_in_places(const char* name, char* path) {
    FileHandle f = open_in_folder(datafile.named_data_folder, name, path);
    // When program_in_current_dir is 1 the loop starts at place 1, so search_dir[0] is not tried.
    for (int place = datafile.program_in_current_dir; place <= 1 && f == NO_FILE; ++place)
        if (place_path(place, name, path)) f = open_data_path(path);
    // The last slot is held back: it comes after the conventional folders, as the final resort.
    for (int i = 0; i < DATA_FOLDERS_MAX - 1 && f == NO_FILE; ++i)
        f = open_in_folder(data_folders[i].path, name, path);
    char folder[SEARCH_DIR_MAX + 1];
    int installed = 0;
    for (int i = datafile.more_data_folders_from; i >= 0 && f == NO_FILE; ++i) {
        if (conventional_data_folder(i, folder, sizeof folder, &installed) != 0) break;
        if (folder[0]) f = open_in_folder(folder, name, path);
    }
    if (f == NO_FILE) f = open_in_folder(data_folders[DATA_FOLDERS_MAX - 1].path, name, path);
    return f;
}

// The folder of path, with its separator; "." for a bare name.
static void folder_of(const char* path, char* folder) {
    std::snprintf(folder, PATH_SIZE, "%s", path);
    char* end = nullptr;
    for (char* p = folder; *p; ++p)
        if (is_path_separator(*p)) end = p;
    // The separator stays, so "/RAOPAS" gives "/" and not an empty folder.
    if (end)
        end[1] = '\0';
    else
        std::snprintf(folder, PATH_SIZE, ".");
}

// mark_read_only asks this before it changes a file, and leaves files in such folders as they are.
// Folders are compared through same_folder, since one folder can be spelled in several ways.
bool in_installed_folder(const char* path) {
    char folder[PATH_SIZE];
    folder_of(path, folder);
    for (const DataFolder& d : data_folders)
        if (d.installed && d.path[0] != '\0' && same_folder(folder, d.path)) return true;
    char more[SEARCH_DIR_MAX + 1];
    int installed = 0;
    for (int i = datafile.more_data_folders_from; i >= 0; ++i) {
        if (conventional_data_folder(i, more, sizeof more, &installed) != 0) break;
        if (installed && more[0] && same_folder(folder, more)) return true;
    }
    return false;
}

static bool is_absolute(const char* path) {
    if (is_path_separator(path[0])) return true;
    return path[0] != '\0' && path[1] == ':' && is_path_separator(path[2]);
}

void full_data_path(const char* path, char* out, int size) {
    char full[PATH_SIZE] = "";
    char here[PATH_SIZE];
    // The tests run left to right and build full on the way; if one step fails, the path is shown
    // as it was given.
    if (is_absolute(path) || current_directory(here, sizeof here) != 0 ||
        !path_append(full, sizeof full, here) || !path_append(full, sizeof full, "/") ||
        !path_append(full, sizeof full, path))
        std::snprintf(full, sizeof full, "%s", path);
    shown_folder(full, out, size);
}

int missing_file_remedy() {
    if (data_files_chosen_by_user()) return REMEDY_CHOOSE_AGAIN;
    return program_unpacked_from_archive() ? REMEDY_UNPACK : REMEDY_REINSTALL;
}

// The order decides: the user's own choice of files outweighs where the file lies, and an
// installed folder outweighs an unpacked archive.
int data_remedy(const char* path) {
    if (data_files_chosen_by_user()) return REMEDY_CHOOSE_AGAIN;
    if (in_installed_folder(path)) return REMEDY_REINSTALL;
    char folder[PATH_SIZE], own[PATH_SIZE];
    folder_of(path, folder);
    place_path(0, "", own);
    // own stays empty when search_dir[0] is empty, and is then not compared.
    if (program_unpacked_from_archive() && own[0] != '\0' && same_folder(folder, own)) return REMEDY_UNPACK;
    return REMEDY_VERIFY;
}

static void show_folder(const char* folder) {
    char shown[PATH_SIZE];
    // place_path yields an empty folder for the current directory, which is shown by its real
    // path, or as "." if that cannot be had.
    if (folder[0] != '\0') {
        full_data_path(folder, shown, sizeof shown);
    } else {
        char here[PATH_SIZE];
        if (current_directory(here, sizeof here) != 0) std::snprintf(here, sizeof here, ".");
        shown_folder(here, shown, sizeof shown);
    }
    cprintf("   %s\r\n", shown);
}

// A folder the system's defaults name twice is shown once.
void show_searched_folders() {
    if (datafile.named_data_folder[0] != '\0') show_folder(datafile.named_data_folder);
    char place[PATH_SIZE];
    for (int p = datafile.program_in_current_dir; p <= 1; ++p)
        if (place_path(p, "", place)) show_folder(place);
    for (int i = 0; i < DATA_FOLDERS_MAX; ++i) {
        bool again = false;
        for (int k = 0; k < i && !again; ++k) again = std::strcmp(data_folders[k].path, data_folders[i].path) == 0;
        if (data_folders[i].path[0] != '\0' && !again) show_folder(data_folders[i].path);
    }
}

static_assert(std::size(T_OPEN_FAILURES) == OPEN_TOO_LARGE - OPEN_MISSING + 1,
              "one text per reason");

const char* open_failure_words(int failure) {
    // A code outside the table, such as 0 for no failure, would index past the texts; it is worded
    // as unreadable.
    if (failure < OPEN_MISSING || failure > OPEN_TOO_LARGE) failure = OPEN_UNREADABLE;
    return tr(T_OPEN_FAILURES[failure - OPEN_MISSING]);
}

int open_statement_file(const char* name) {
    set_role(ROLE_SCREEN);
    close_data_file();  // one data file at a time, even after an abandoned one
    char path[PATH_SIZE];
    // Must be reset before the search, since open_data_path records a reason only over
    // OPEN_MISSING.
    datafile.data_open_failure = OPEN_MISSING;
    FileHandle f = open_in_places(name, path);
    if (f == NO_FILE) return -1;
    datafile.data_file = f;
    datafile.rejected = false;
    // Equal positions make the block look used up, so the first next_file_byte reads a new one. A
    // read_count of 0 would not do: it stands for a closed file and gives -1 at once.
    datafile.read_count = datafile.read_pos = READ_BUFFER_SIZE;
    datafile.running_checksum = CHECKSUM_START;
    std::snprintf(datafile.data_file_name, sizeof datafile.data_file_name, "%s", name);
    // The path is kept because it is needed after the file is closed: to mark a good file
    // read-only and to name a rejected one.
    std::memcpy(datafile.data_file_path, path, sizeof datafile.data_file_path);
    return 0;
}

}  // namespace kt
