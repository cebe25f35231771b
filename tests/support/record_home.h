// A test's own place for the record: the state folder of every system
// pointed at a temporary folder and the record turned on, and everything
// put back (the record off, as for every other test) at the end.
#pragma once

#include <filesystem>
#include <string>

#include "record/record.h"
#include "support/environment.h"
#include "support/fresh_record.h"
#include "support/temp_dir.h"

namespace kt::test {

class RecordHome {
public:
    RecordHome() {
        set_variable("XDG_STATE_HOME", home_.path().c_str());
        set_variable("LOCALAPPDATA", home_.path().c_str());
        set_variable("KTENTTI_RECORD", nullptr);
    }
    ~RecordHome() {
        set_variable("KTENTTI_RECORD", "off");
        reset_record();
    }
    RecordHome(const RecordHome&) = delete;
    RecordHome& operator=(const RecordHome&) = delete;

    // The folder the program keeps its record in, and a file there.
    std::string folder() const { return home_.file("ktentti"); }
    std::string file(const std::string& name) const { return folder() + "/" + name; }
    std::string record() const { return read_whole(file(RECORD_FILE_NAME)); }
    void write_record(const std::string& text) const {
        std::filesystem::create_directories(folder());
        write_whole(file(RECORD_FILE_NAME), text);
    }
    size_t files() const {
        std::error_code ec;
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(folder(), ec);
             !ec && it != std::filesystem::directory_iterator(); ++it)
            ++n;
        return n;
    }

private:
    TempDir home_;
};

}  // namespace kt::test
