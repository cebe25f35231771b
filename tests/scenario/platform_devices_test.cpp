// Output destinations: the screen, the print command, serial ports and
// files created under the name as typed.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/named_output.h"
#include "support/scripted_test.h"
#include "support/temp_dir.h"

namespace kt {
namespace {

using test::row;
using test::TempDir;

class DevicesTest : public test::ScriptedTest {
protected:
    TempDir dir;
    void TearDown() override {
        reset_platform();
        test::ScriptedTest::TearDown();
    }
    // A print command that keeps what it is fed (and what it was started with).
    std::string printer(const char* body) {
        return dir.write("printer", std::string("#!/bin/sh\n") + body + "\n", 0755);
    }
    static int write_text(OutputHandle h, const std::string& s) {
        return output_write(h, s.data(), static_cast<int>(s.size()));
    }
};

// A device name as typed.
struct DeviceCase {
    const char* name;
    const char* device;
};

class ScreenDevice : public DevicesTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(ScreenDevice, WritesAtTheCursor) {
    gotoxy(3, 2);
    OutputHandle h = test::open_named(GetParam().device);
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "Koe\r\nrivi 2"), 0);
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(row(2), "  Koe");
    EXPECT_EQ(row(3), "rivi 2");
}

INSTANTIATE_TEST_SUITE_P(AnyCase, ScreenDevice, ::testing::Values(
    DeviceCase{"upper", "CON"}, DeviceCase{"lower", "con"}, DeviceCase{"mixed", "Con"}),
    test::CaseName{});

class PrinterDevice : public DevicesTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(PrinterDevice, FeedsThePrintCommandUtf8) {
    std::string out = dir.file("printed");
    set_print_command(printer(("cat > '" + out + "'").c_str()).c_str());
    OutputHandle h = test::open_named(GetParam().device);
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "Hyv\x84 \x94\x86\r\n"), 0);
    EXPECT_EQ(write_text(h, "\xc9\xcd\xbb\x0c\t|"), 0);
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(test::read_whole(out), "Hyvä öå\r\n╔═╗\x0c\t|");
    EXPECT_EQ(row(1), "");  // nothing of it on the screen
}

TEST_P(PrinterDevice, FailsToOpenWhenThePrintCommandCannotStart) {
    set_print_command(dir.file("no-such-command").c_str());
    EXPECT_EQ(test::open_named(GetParam().device), NO_OUTPUT);
    set_print_command("kt-no-such-print-command");  // looked for on PATH
    EXPECT_EQ(test::open_named(GetParam().device), NO_OUTPUT);
}

INSTANTIATE_TEST_SUITE_P(Names, PrinterDevice, ::testing::Values(
    DeviceCase{"printer_upper", "PRN"}, DeviceCase{"printer_lower", "prn"},
    DeviceCase{"port_upper", "LPT1"}, DeviceCase{"port_lower", "lpt2"}),
    test::CaseName{});

TEST_F(DevicesTest, ThePrinterKeyNeedsNoNameAndANameNeverBecomesIt) {
    std::string out = dir.file("printed");
    set_print_command(printer(("cat > '" + out + "'").c_str()).c_str());
    OutputHandle h = output_open(DEST_THE_PRINTER, "");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_NE(output_is_print_command(h), 0);
    EXPECT_EQ(write_text(h, "a"), 0);
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(test::read_whole(out), "a");
    // A device destination with a name that is not that device's opens nothing.
    const std::string file = dir.file("port.txt");
    EXPECT_EQ(output_open(DEST_PORT, file.c_str()), NO_OUTPUT);
    EXPECT_EQ(output_open(DEST_SCREEN, "PRN"), NO_OUTPUT);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DevicesTest, APrintCommandThatFailsFailsTheClose) {
    set_print_command(printer("cat > /dev/null; exit 2").c_str());
    OutputHandle h = test::open_named("PRN");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "text"), 0);
    EXPECT_EQ(output_close(h), -1);
}

TEST_F(DevicesTest, APrintCommandThatStopsReadingFailsTheWriteWithoutEndingUs) {
    set_print_command(printer("exit 0").c_str());
    OutputHandle h = test::open_named("PRN");
    ASSERT_NE(h, NO_OUTPUT);
    std::string lot(1 << 20, 'x');  // more than any pipe holds
    EXPECT_EQ(write_text(h, lot), -1);
    output_close(h);
}

// The program stopped (Ctrl-Z, then fg) at its first look at the keys
// while it waits for the print command.
class StoppedOnce : public ScriptedBackend {
public:
    static constexpr int STOP_MS = 2000;
    bool key_waiting() override {
        if (!stopped_) std::this_thread::sleep_for(std::chrono::milliseconds(STOP_MS));
        stopped_ = true;
        return ScriptedBackend::key_waiting();
    }

private:
    bool stopped_ = false;
};

// Time stopped does not use up the print command's limit: of the two
// seconds at most half a second counts, and the wait goes on after them.
TEST_F(DevicesTest, TimeStoppedDoesNotCountTowardThePrintCommandsLimit) {
    constexpr int LIMIT_MS = 1500, COUNTED_OF_THE_STOP_MS = 500;
    StoppedOnce stopping;
    set_backend(&stopping);
    set_print_time_limit(LIMIT_MS);
    set_print_command(printer("exec sleep 1000").c_str());
    OutputHandle h = test::open_named("PRN");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "x"), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(output_close(h), -1);
    EXPECT_EQ(output_failure(), FAIL_PRINTER_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(StoppedOnce::STOP_MS + LIMIT_MS - COUNTED_OF_THE_STOP_MS));
    set_backend(&keys);
}

TEST_F(DevicesTest, WhatThePrintCommandSaysStaysOffTheScreenAndStdout) {
    std::string out = dir.file("printed");
    set_print_command(printer(("echo request id is 1; echo oops >&2; cat > '" + out + "'").c_str()).c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    OutputHandle h = test::open_named("PRN");
    ASSERT_NE(h, NO_OUTPUT);
    write_text(h, "a");
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(test::read_whole(out), "a");
}

TEST_F(DevicesTest, SerialPortsAreDevicesNotFiles) {
    test::InDirectory in(dir.path());
    for (const char* name : {"COM1", "com2", "Com3"}) {
        OutputHandle h = test::open_named(name);
        if (h != NO_OUTPUT) output_discard(h);  // a port that happens to exist
        EXPECT_FALSE(test::exists(dir.file(name))) << name;
    }
}

TEST_F(DevicesTest, AFileIsCreatedUnderTheNameAsTypedAndGetsTheBytesAsTheyAre) {
    test::InDirectory in(dir.path());
    OutputHandle h = test::open_named("Koe.Txt");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "Hyv\x84\r\n\x0c"), 0);
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(test::read_whole(dir.file("Koe.Txt")), "Hyv\x84\r\n\x0c");
    EXPECT_FALSE(test::exists(dir.file("KOE.TXT")));
}

TEST_F(DevicesTest, NamesThatOnlyLookLikeDevicesAreFiles) {
    test::InDirectory in(dir.path());
    for (const char* name : {"LPT1:", "CON.TXT", "PRN1", "COM4", "COM", "lpt3"}) {
        OutputHandle h = test::open_named(name);
        ASSERT_NE(h, NO_OUTPUT) << name;
        EXPECT_EQ(write_text(h, "x"), 0);
        EXPECT_EQ(output_close(h), 0);
        EXPECT_EQ(test::read_whole(dir.file(name)), "x") << name;
    }
    EXPECT_EQ(row(1), "");
}

TEST_F(DevicesTest, AnExistingFileIsEmptiedFirst) {
    std::string path = dir.write("old", "a long old content");
    OutputHandle h = test::open_named(path.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    write_text(h, "new");
    output_close(h);
    EXPECT_EQ(test::read_whole(path), "new");
}

TEST_F(DevicesTest, AFileThatCannotBeCreatedFailsTheOpen) {
    EXPECT_EQ(test::open_named(dir.file("no/such/folder/f").c_str()), NO_OUTPUT);
    EXPECT_EQ(test::open_named(""), NO_OUTPUT);
    EXPECT_EQ(test::open_named("Q:\\OUT"), NO_OUTPUT);  // a drive that is not there
}

TEST_F(DevicesTest, AFullDiskFailsTheWrite) {
    OutputHandle h = test::open_named("/dev/full");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "x"), -1);
    output_discard(h);
    EXPECT_TRUE(test::exists("/dev/full"));
}

TEST_F(DevicesTest, DiscardRemovesThePartialFileButNeverADevice) {
    std::string path = dir.file("partial");
    OutputHandle h = test::open_named(path.c_str());
    write_text(h, "half");
    EXPECT_EQ(output_discard(h), 0);
    EXPECT_FALSE(test::exists(path));

    h = test::open_named("/dev/null");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(output_discard(h), 0);
    EXPECT_TRUE(test::exists("/dev/null"));

    h = test::open_named("CON");
    EXPECT_EQ(output_discard(h), 0);
}

TEST_F(DevicesTest, DiscardThroughALinkRemovesNeitherLinkNorTarget) {
    std::string target = dir.write("target", "keep");
    std::string link = dir.file("link");
    std::filesystem::create_symlink(target, link);
    OutputHandle h = test::open_named(link.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    output_discard(h);
    EXPECT_TRUE(test::exists(link));
    EXPECT_TRUE(test::exists(target));
}

TEST_F(DevicesTest, HandlesAreGivenBackOnCloseAndDiscard) {
    for (int i = 0; i < 50; ++i) {
        OutputHandle h = test::open_named(dir.file("again").c_str());
        ASSERT_NE(h, NO_OUTPUT) << "round " << i;
        if (i % 2) output_close(h); else output_discard(h);
    }
}

TEST_F(DevicesTest, ClosedAndUnknownHandlesFail) {
    OutputHandle h = test::open_named("CON");
    output_close(h);
    EXPECT_EQ(output_write(h, "x", 1), -1);
    EXPECT_EQ(output_close(h), -1);
    EXPECT_EQ(output_discard(h), -1);
    EXPECT_EQ(output_write(NO_OUTPUT, "x", 1), -1);
    EXPECT_EQ(output_close(99), -1);
}

// ---- A regular file is replaced only when the whole document is in it -------------

int temporaries_in(const std::string& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().rfind(".ktentti-", 0) == 0;
    return n;
}

TEST_F(DevicesTest, AFileIsWrittenBesideItsNameAndTakesItOnClose) {
    std::string path = dir.write("old", "old content", 0640);
    OutputHandle h = test::open_named(path.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "new"), 0);
    EXPECT_EQ(test::read_whole(path), "old content");
    EXPECT_EQ(temporaries_in(dir.path()), 1);
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(test::read_whole(path), "new");
    EXPECT_EQ(temporaries_in(dir.path()), 0);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
}

// Another process removed the temporary file before the rename: the close
// fails with that reason, not with a missing folder, and the old file stays.
TEST_F(DevicesTest, ATemporaryFileRemovedMeanwhileFailsTheCloseAsVanished) {
    std::string path = dir.write("old", "old content", 0640);
    OutputHandle h = test::open_named(path.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "new"), 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind(".ktentti-", 0) == 0) std::filesystem::remove(entry.path());
    EXPECT_EQ(output_close(h), -1);
    EXPECT_EQ(output_failure(), FAIL_VANISHED);
    EXPECT_EQ(output_outcome(), OUTCOME_OLD_KEPT);
    EXPECT_EQ(test::read_whole(path), "old content");
}

TEST_F(DevicesTest, DiscardKeepsTheOldFileAndSaysSo) {
    std::string path = dir.write("old", "old content");
    OutputHandle h = test::open_named(path.c_str());
    write_text(h, "half");
    EXPECT_EQ(output_discard(h), 0);
    EXPECT_EQ(output_outcome(), OUTCOME_OLD_KEPT);
    EXPECT_EQ(test::read_whole(path), "old content");
    EXPECT_EQ(temporaries_in(dir.path()), 0);
}

TEST_F(DevicesTest, ThroughALinkTheTargetIsReplacedAndTheLinkStays) {
    std::string target = dir.write("target", "old");
    std::string link = dir.file("link");
    std::filesystem::create_symlink(target, link);
    OutputHandle h = test::open_named(link.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    write_text(h, "new");
    EXPECT_EQ(output_close(h), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::read_whole(target), "new");
}

TEST_F(DevicesTest, OnTheWayOutTheTemporaryFileGoesAndTheOldStays) {
    std::string path = dir.write("old", "old content");
    OutputHandle h = test::open_named(path.c_str());
    write_text(h, "half");
    end_outputs();
    EXPECT_EQ(temporaries_in(dir.path()), 0);
    EXPECT_EQ(test::read_whole(path), "old content");
    output_discard(h);
}

TEST_F(DevicesTest, OnTheWayOutThePrintCommandEnds) {
    std::string pid_file = dir.file("pid");
    set_print_command(printer(("echo $$ > '" + pid_file + "'; exec sleep 1000").c_str()).c_str());
    OutputHandle h = test::open_named("PRN");
    ASSERT_NE(h, NO_OUTPUT);
    while (test::read_whole(pid_file).empty()) usleep(10000);
    const pid_t pid = std::atoi(test::read_whole(pid_file).c_str());
    end_outputs();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(output_close(h), -1);  // it was ended, not finished
}

// What is under a name, from the file system's record and never by opening.
struct TargetCase {
    const char* name;
    const char* path;
    int target;
    int failure;
};

class Target : public DevicesTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(Target, IsKnownBeforeOpening) {
    constexpr unsigned TIME_LIMIT_S = 10;  // a blocking open ends the test
    test::InDirectory in(dir.path());
    dir.write("file", "x");
    std::filesystem::create_directory(dir.file("folder"));
    mkfifo(dir.file("fifo").c_str(), 0644);
    alarm(TIME_LIMIT_S);  // opening the FIFO would block
    EXPECT_EQ(output_target(GetParam().path), GetParam().target) << GetParam().path;
    if (GetParam().target == TARGET_REFUSED) {
        EXPECT_EQ(output_failure(), GetParam().failure) << GetParam().path;
        EXPECT_EQ(test::open_named(GetParam().path), NO_OUTPUT) << GetParam().path;
        EXPECT_EQ(output_failure(), GetParam().failure) << GetParam().path;
    }
    alarm(0);
}

INSTANTIATE_TEST_SUITE_P(Table, Target, ::testing::Values(
    TargetCase{"new", "new", TARGET_NEW, FAIL_NONE},
    TargetCase{"file", "file", TARGET_FILE, FAIL_NONE},
    TargetCase{"system_device", "/dev/null", TARGET_DEVICE, FAIL_NONE},
    TargetCase{"device_name", "con", TARGET_DEVICE, FAIL_NONE},
    TargetCase{"folder", "folder", TARGET_REFUSED, FAIL_IS_FOLDER},
    TargetCase{"fifo", "fifo", TARGET_REFUSED, FAIL_NOT_A_FILE},
    TargetCase{"below_a_file", "file/below", TARGET_REFUSED, FAIL_NO_FOLDER}),
    test::CaseName{});

TEST_F(DevicesTest, FailuresSayWhy) {
    EXPECT_EQ(test::open_named(dir.file("no/such/folder/f").c_str()), NO_OUTPUT);
    EXPECT_EQ(output_failure(), FAIL_NO_FOLDER);
    set_print_command("kt-no-such-print-command");
    EXPECT_EQ(test::open_named("PRN"), NO_OUTPUT);
    EXPECT_EQ(output_failure(), FAIL_NO_PRINT_COMMAND);
    OutputHandle h = test::open_named("/dev/full");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(write_text(h, "x"), -1);
    EXPECT_EQ(output_failure(), FAIL_DISK_FULL);
    output_discard(h);
    EXPECT_EQ(output_outcome(), OUTCOME_NOTHING);
}

TEST_F(DevicesTest, ANameTypedInCodePage437IsCreatedInUtf8) {
    test::InDirectory in(dir.path());
    OutputHandle h = test::open_named("koe \x84\x94.txt");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(output_close(h), 0);
    EXPECT_TRUE(test::exists(dir.file("koe äö.txt")));
    EXPECT_EQ(output_target("koe \x84\x94.txt"), TARGET_FILE);
}

}  // namespace
}  // namespace kt
