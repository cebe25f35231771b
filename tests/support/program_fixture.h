// The whole program on the scripted console, started in a fresh temporary
// current directory, where the test puts the data files it wants.
#pragma once

#include <optional>

#include "shell/shell.h"
#include "support/fresh_state.h"
#include "support/scripted_test.h"
#include "support/temp_dir.h"

namespace kt::test {

template <class Keys>
class ProgramTestWith : public ScriptedTestWith<Keys> {
protected:
    TempDir dir;
    std::optional<InDirectory> in_dir;

    void SetUp() override {
        ScriptedTestWith<Keys>::SetUp();
        reset_platform();
        reset_program();
        in_dir.emplace(dir.path());
    }
    void TearDown() override {
        reset_program();
        in_dir.reset();
        ScriptedTestWith<Keys>::TearDown();
    }
};

}  // namespace kt::test
