// The checksummed byte reader: one data file at a time, handed out byte by
// byte from a block buffer, its trailer tested at the end byte. A file that
// fails the test ends the program; a good one is marked read-only.
#include <cstring>

#include "console/texts.h"
#include "datafile/datafile.h"

namespace kt {

FileHandle data_file = NO_FILE;
char data_file_path[SEARCH_DIR_MAX + DATA_NAME_MAX + 8] = "";
char data_file_name[DATA_NAME_MAX + 1] = "";
uint8_t read_buffer[READ_BUFFER_SIZE] = {};
int16_t read_count = 0;
int16_t read_pos = 0;
uint16_t running_checksum = 0;

void close_data_file() {
    if (data_file != NO_FILE) file_close(data_file);
    data_file = NO_FILE;
    read_count = 0;
}

void reject_data_file() {
    close_data_file();
    set_colors(13, -1);
    cprintf("\r\n%s '%s' %s\r\n%s\r\n\n", tr(T_FILE_WORD), data_file_name, tr(T_NOT_GENUINE),
            tr(T_GET_NEW_FILE));
    set_colors(7, -1);
    abnormal_termination();
}

void mark_read_only(const char* path) {
    int attributes = file_attributes(path);
    if (attributes < 0 || (attributes & FILE_ATTR_READONLY)) return;
    // A write-protected diskette is not even tried.
    char letter = path[0];
    if ((letter == 'A' || letter == 'B') && path[1] == ':' && is_diskette_write_protected(letter))
        return;
    file_set_readonly(path);
}

// A trailer byte: from the buffer while it lasts, then straight from the file.
static int trailer_byte() {
    if (read_pos < read_count) return read_buffer[read_pos++];
    uint8_t b;
    return file_read(data_file, &b, 1) == 1 ? b : -1;
}

static bool another_byte_follows() {
    if (read_pos < read_count) return true;
    uint8_t b;
    return file_read(data_file, &b, 1) == 1;
}

int next_file_byte() {
    if (read_count <= 0) return -1;
    if (read_pos >= read_count) {
        int n = data_file == NO_FILE ? -1 : file_read(data_file, read_buffer, READ_BUFFER_SIZE);
        read_count = static_cast<int16_t>(n > 0 ? n : 0);
        read_pos = 0;
        // The data ended, or the read failed, before the end byte.
        if (read_count == 0) reject_data_file();
    }
    int b = read_buffer[read_pos++];
    if (b != END_BYTE) {
        running_checksum = static_cast<uint16_t>(running_checksum + b);
        return b;
    }
    int high = trailer_byte();
    int low = high < 0 ? -1 : trailer_byte();
    bool more = low >= 0 && another_byte_follows();
    if (trailer_verdict(high, low, more, running_checksum) != IMAGE_GOOD) reject_data_file();
    close_data_file();
    mark_read_only(data_file_path);
    return -1;
}

}  // namespace kt
