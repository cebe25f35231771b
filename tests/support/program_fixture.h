// The whole program on the scripted console, started in a fresh temporary
// current directory, where the test puts the data files it wants.
#pragma once

#include <filesystem>

#include "shell/shell.h"
#include "support/scripted_test.h"
#include "support/temp_dir.h"

namespace kt::test {

template <class Keys>
class ProgramTestWith : public ScriptedTestWith<Keys> {
protected:
    TempDir dir;
    std::filesystem::path old_cwd;

    void SetUp() override {
        ScriptedTestWith<Keys>::SetUp();
        reset_platform();
        reset_program();
        old_cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override {
        reset_program();
        std::filesystem::current_path(old_cwd);
        ScriptedTestWith<Keys>::TearDown();
    }
};

}  // namespace kt::test
