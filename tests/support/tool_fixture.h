// The ktentti-data tool as a user runs it: each run's output, errors and
// exit status, with a time limit of its own so that a hang fails the test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/data_fixture.h"

namespace kt::test {

struct ToolRun {
    int status;  // 124 when the time limit ended it
    std::string out;
    std::string err;
};

inline std::string shell_quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Tool : public ::testing::Test {
protected:
    static constexpr const char* TIME_LIMIT = "20";
    TempDir dir;
    TempDir capture;  // stdout and stderr of each run, outside dir

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(tool())) << tool() << " is not built";
    }
    static std::string tool() { return std::string(KT_BINARY_DIR) + "/ktentti-data"; }

    // stdout goes to out_to when given (/dev/full, say), else is captured.
    ToolRun run(const std::vector<std::string>& args, const std::string& out_to = "") {
        std::string command = "timeout " + std::string(TIME_LIMIT) + " " + shell_quote(tool());
        for (const std::string& a : args) command += " " + shell_quote(a);
        std::string out = out_to.empty() ? capture.file("out") : out_to, err = capture.file("err");
        command += " >" + shell_quote(out) + " 2>" + shell_quote(err);
        int raw = std::system(command.c_str());
        int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return {status, out_to.empty() ? read_whole(out) : "", read_whole(err)};
    }
    std::string write_source(const std::string& name, const std::string& text) {
        return write_raw_file(dir.path(), name, text);
    }
    std::vector<std::string> names_in_dir() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace kt::test
