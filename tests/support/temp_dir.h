// A temporary folder for tests below the data layer, with small helpers to
// write and read back whole files byte for byte.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace kt::test {

// The file at path holds bytes and nothing else.
inline void write_whole(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A fresh folder under the system's temporary directory, removed with all
// its contents (read-only ones too) when the object goes out of scope.
class TempDir {
public:
    TempDir() {
        static unsigned made = 0;
        std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int tries = 0; path_.empty() && tries < MAX_TRIES; ++tries) {
            std::filesystem::path p = base / ("kt-test-" + std::to_string(std::random_device{}()) +
                                              "-" + std::to_string(++made));
            std::error_code ec;
            if (std::filesystem::create_directory(p, ec)) path_ = p.generic_string();
        }
        if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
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

    std::string write(std::string_view name, std::string_view bytes, mode_t mode = 0644) const {
        std::string p = file(name);
        write_whole(p, bytes);
        chmod(p.c_str(), mode);
        return p;
    }

private:
    static constexpr int MAX_TRIES = 100;
    std::string path_;
};

inline std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

inline mode_t mode_of(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Runs in another working directory and comes back, also on a failure.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path old_;
};

}  // namespace kt::test
