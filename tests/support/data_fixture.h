// Small data files for tests: a temporary folder that cleans up after
// itself, and data files packed from UTF-8 text exactly as the tool packs
// them (CP437, CR LF line ends, end byte and checksum trailer).
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "datafile/datafile.h"
#include "support/fresh_state.h"
#include "support/scripted_test.h"
#include "support/temp_dir.h"

namespace kt::test {

// Writes bytes as they stand into dir/name; returns the file's path.
inline std::string write_raw_file(const std::string& dir, std::string_view name,
                                  std::string_view bytes) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    write_whole(path, bytes);
    return path;
}

// The data file's checksum of data bytes, computed here and not by the code
// under test.
inline unsigned sum_of(std::string_view data) {
    unsigned sum = 0x4B4D;
    for (unsigned char c : data) sum += c;
    return sum & 0xFFFF;
}

// The file image of data bytes: the end byte and the checksum trailer.
inline std::string image_of(const std::string& data) {
    unsigned sum = sum_of(data);
    return data + '\x1a' + static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF);
}

// The data file image of UTF-8 text; throws when the text cannot be packed.
// Lines longer than the program reads, which the data tool refuses, are
// packed as they stand: the fixtures show what the program makes of them.
inline std::string pack_text(std::string_view utf8_text) {
    std::string image;
    PackError error;
    if (pack_data(utf8_text, image, error)) return image;
    if (error.column != SOURCE_LINE_MAX + 1)
        throw std::runtime_error("pack_data: " + std::to_string(error.line) + ":" +
                                 std::to_string(error.column) + ": " + error.reason);
    std::string data;
    for (size_t pos = 0; pos < utf8_text.size();) {
        if (utf8_text[pos] == '\n') {
            data += "\r\n";
            ++pos;
            continue;
        }
        const long cp = utf8_decode(utf8_text.data(), utf8_text.size(), pos);
        data += static_cast<char>(unicode_to_cp437(static_cast<char32_t>(cp)));
    }
    return image_of(data);
}

// Packs UTF-8 text into dir/name; returns the file's path.
inline std::string write_data_file(const std::string& dir, std::string_view name,
                                   std::string_view utf8_text) {
    return write_raw_file(dir, name, pack_text(utf8_text));
}

// Makes dir (with or without its '/') the only place where data files are
// looked for: both search places name it, so the current directory of the
// test run is never read.
inline void search_only(const std::string& dir) {
    std::string d = dir;
    if (!d.empty() && d.back() != '/') d += '/';
    for (int place = 0; place < 2; ++place) {
        std::snprintf(datafile.search_dir[place], sizeof datafile.search_dir[place], "%s", d.c_str());
    }
    datafile.program_in_current_dir = 0;
}

// A scenario fixture for code that reads data files: the scripted backend,
// fresh console and data file state, Finnish, and a temporary folder that
// is the only search place.
class DataFileTest : public ScriptedTest {
protected:
    TempDir dir;

    void SetUp() override {
        ScriptedTest::SetUp();
        reset_platform();
        reset_console();
        reset_datafile();
        console.ui_language = LANG_FI;
        search_only(dir.path());
    }
    void TearDown() override {
        reset_datafile();
        reset_platform();
        ScriptedTest::TearDown();
    }
    // Packs UTF-8 text into the folder under name and opens it for reading.
    void open_text(std::string_view utf8_text, const char* name = "TEST") {
        write_data_file(dir.path(), name, utf8_text);
        ASSERT_EQ(0, open_statement_file(name));
    }
    // Writes bytes as they stand and opens them for reading.
    void open_bytes(std::string_view bytes, const char* name = "TEST") {
        write_raw_file(dir.path(), name, bytes);
        ASSERT_EQ(0, open_statement_file(name));
    }
};

}  // namespace kt::test
