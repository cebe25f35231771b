// Small data files for tests: a temporary folder that cleans up after
// itself, and data files packed from UTF-8 text exactly as the tool packs
// them (CP437, CR LF line ends, end byte and checksum trailer).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "datafile/datafile.h"

namespace kt::test {

// A fresh folder under the system's temporary directory, removed with all
// its contents when the object goes out of scope.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kt-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The folder with a '/' at its end, as the search places hold it.
    std::string slash() const { return path_ + "/"; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// Writes bytes as they stand; returns the file's path.
inline std::string write_raw_file(const std::string& dir, std::string_view name,
                                  std::string_view bytes) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

// The data file image of UTF-8 text; throws when the text cannot be packed.
inline std::string pack_text(std::string_view utf8_text) {
    std::string image;
    PackError error;
    if (!pack_data(utf8_text, image, error))
        throw std::runtime_error("pack_data: " + std::to_string(error.line) + ":" +
                                 std::to_string(error.column) + ": " + error.reason);
    return image;
}

// Packs UTF-8 text into dir/name; returns the file's path.
inline std::string write_data_file(const std::string& dir, std::string_view name,
                                   std::string_view utf8_text) {
    return write_raw_file(dir, name, pack_text(utf8_text));
}

}  // namespace kt::test
