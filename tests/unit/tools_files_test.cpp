// ktentti-data given what is not an ordinary file: devices, FIFOs, folders,
// links, files too large, a signal while it writes, output that cannot be
// written. Every run has a time limit, so a hang fails instead of waiting.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/datafile.h"
#include "support/tool_fixture.h"

namespace kt {
namespace {

using test::Tool;
using test::ToolRun;

struct NotRegularCase {
    const char* name;
    std::string (*make)(const test::TempDir& dir);
    const char* kind;
};
void PrintTo(const NotRegularCase& c, std::ostream* os) { *os << c.name; }

std::string make_fifo(const test::TempDir& dir) {
    std::string path = dir.file("fifo");
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    return path;
}
std::string make_folder(const test::TempDir& dir) {
    std::filesystem::create_directory(dir.file("folder"));
    return dir.file("folder");
}
std::string link_to_zero(const test::TempDir& dir) {
    std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
    return dir.file("zero");
}
std::string endless_device(const test::TempDir&) { return "/dev/zero"; }

class ToolInput : public Tool, public ::testing::WithParamInterface<NotRegularCase> {};

// Nothing waits for a writer or reads on without end.
TEST_P(ToolInput, OnlyRegularFilesAreRead) {
    std::string input = GetParam().make(dir);
    std::string why = std::string("not a regular file (") + GetParam().kind + ")";
    ToolRun verify = run({"verify", input});
    EXPECT_EQ(1, verify.status);
    EXPECT_EQ(input + ": cannot read: " + why + "\n", verify.out);
    ToolRun unpack = run({"unpack", input});
    EXPECT_EQ(1, unpack.status);
    EXPECT_EQ(input + ": " + why + "\n", unpack.err);
    ToolRun pack = run({"pack", input, dir.file("OUT")});
    EXPECT_EQ(1, pack.status);
    EXPECT_EQ(input + ": " + why + "\n", pack.err);
    EXPECT_FALSE(test::exists(dir.file("OUT")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToolInput,
                         ::testing::Values(NotRegularCase{"fifo", make_fifo, "a FIFO"},
                                           NotRegularCase{"folder", make_folder, "a directory"},
                                           NotRegularCase{"device", endless_device, "a device"},
                                           NotRegularCase{"link_to_device", link_to_zero, "a device"}),
                         test::CaseName{});

std::string sparse_file(const test::TempDir& dir, const char* name, uintmax_t size) {
    std::string path = dir.write(name, "");
    std::filesystem::resize_file(path, size);
    return path;
}

// A sparse file stands for a huge one: refused by its length, never read.
TEST_F(Tool, InputsOverTheLimitAreRefusedUnread) {
    const std::string too_large = "larger than 16 MiB, the most this command reads";
    std::string huge = sparse_file(dir, "HUGE", uintmax_t{3} << 30);
    EXPECT_EQ(huge + ": cannot read: " + too_large + "\n", run({"verify", huge}).out);
    EXPECT_EQ(huge + ": " + too_large + "\n", run({"unpack", huge}).err);
    std::string one_over = sparse_file(dir, "OVER", DATA_FILE_MAX + 1);
    EXPECT_EQ(one_over + ": cannot read: " + too_large + "\n", run({"verify", one_over}).out);
    std::string at_limit = sparse_file(dir, "LIMIT", DATA_FILE_MAX);
    EXPECT_EQ(at_limit + ": missing end byte\n", run({"verify", at_limit}).out);

    std::string source = sparse_file(dir, "huge.txt", uintmax_t{3} << 30);
    ToolRun pack = run({"pack", source, dir.file("OUT")});
    EXPECT_EQ(1, pack.status);
    EXPECT_EQ(source + ": larger than 64 MiB, the most this command reads\n", pack.err);
    EXPECT_FALSE(test::exists(dir.file("OUT")));
}

TEST_F(Tool, PackRefusesAnImageTheProgramWouldNotRead) {
    std::string line(99, 'a');
    std::string text;
    while (text.size() <= static_cast<size_t>(DATA_FILE_MAX)) text += line + "\n";
    std::string source = write_source("long.txt", text);
    ToolRun pack = run({"pack", source, dir.file("OUT")});
    EXPECT_EQ(1, pack.status);
    EXPECT_EQ(source + ": the packed file would be larger than 16 MiB, more than ktentti reads\n",
              pack.err);
    EXPECT_EQ((std::vector<std::string>{"long.txt"}), names_in_dir());
}

// ---- OUT -----------------------------------------------------------------------

struct OutCase {
    const char* name;
    std::string (*make)(const test::TempDir& dir);  // returns OUT
    const char* kind;
};
void PrintTo(const OutCase& c, std::ostream* os) { *os << c.name; }

std::string link_to_null(const test::TempDir& dir) {
    std::filesystem::create_symlink("/dev/null", dir.file("null"));
    return dir.file("null");
}
// A device of the test's own, so that a failing test never replaces a
// system one; making it needs root.
std::string own_device(const test::TempDir& dir) {
    std::string path = dir.file("device");
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return "";
    return path;
}

class ToolOut : public Tool, public ::testing::WithParamInterface<OutCase> {};

TEST_P(ToolOut, WhatIsNoRegularFileIsNotReplaced) {
    std::string source = test::write_raw_file(capture.path(), "src.txt", "uusi\n");
    std::string out = GetParam().make(dir);
    if (out.empty()) GTEST_SKIP() << "making a device needs root";
    struct stat before, after;
    ASSERT_EQ(0, lstat(out.c_str(), &before));
    std::vector<std::string> names = names_in_dir();
    ToolRun r = run({"pack", source, out});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(out + ": not a regular file (" + GetParam().kind + "); not replaced\n", r.err);
    ASSERT_EQ(0, lstat(out.c_str(), &after));
    EXPECT_EQ(before.st_mode, after.st_mode);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(names, names_in_dir());  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToolOut,
                         ::testing::Values(OutCase{"fifo", make_fifo, "a FIFO"},
                                           OutCase{"folder", make_folder, "a directory"},
                                           OutCase{"device", own_device, "a device"},
                                           OutCase{"link_to_device", link_to_null, "a device"}),
                         test::CaseName{});

struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
    std::string out;     // the link given as OUT
    std::string target;  // the file that gets the content
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class ToolOutLink : public Tool, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ToolOutLink, TheLinkStaysAndItsFileIsReplaced) {
    const LinkCase& c = GetParam();
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("real", "vanha");
    dir.write("sub/real", "vanha");
    for (const auto& [name, to] : c.links) {
        std::string where = to[0] == '@' ? dir.file(to.substr(1)) : to;  // @: absolute
        std::filesystem::create_symlink(where, dir.file(name));
    }
    std::string source = test::write_raw_file(capture.path(), "src.txt", "uusi\n");
    ToolRun r = run({"pack", source, dir.file(c.out)});
    EXPECT_EQ(0, r.status) << r.err;
    for (const auto& [name, to] : c.links) EXPECT_TRUE(std::filesystem::is_symlink(dir.file(name)));
    EXPECT_EQ(test::pack_text("uusi\n"), test::read_whole(dir.file(c.target)));
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        EXPECT_EQ(std::string::npos, e.path().string().find(".tmp")) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Links, ToolOutLink,
    ::testing::Values(LinkCase{"relative", {{"lnk", "real"}}, "lnk", "real"},
                      LinkCase{"absolute", {{"lnk", "@real"}}, "lnk", "real"},
                      LinkCase{"into_a_folder", {{"lnk", "sub/real"}}, "lnk", "sub/real"},
                      LinkCase{"chain", {{"lnk", "real"}, {"lnk2", "lnk"}}, "lnk2", "real"},
                      LinkCase{"dangling", {{"lnk", "new"}}, "lnk", "new"}),
    test::CaseName{});

// ---- A signal while pack writes --------------------------------------------------

struct SignalCase {
    const char* name;
    int sig;
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class ToolSignal : public Tool, public ::testing::WithParamInterface<SignalCase> {
protected:
    // Starts pack and stops it as soon as its temporary file appears.
    // Returns its pid, or -1 when the file was renamed before the stop.
    pid_t stopped_with_temp(const std::string& source, const std::string& out) {
        int watch = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(watch, dir.path().c_str(), IN_CREATE);
        pid_t pid = fork();
        if (pid == 0) {
            execl(tool().c_str(), "ktentti-data", "pack", source.c_str(), out.c_str(), nullptr);
            _exit(127);
        }
        pollfd p{watch, POLLIN, 0};
        bool created = poll(&p, 1, 20000) == 1;
        kill(pid, SIGSTOP);
        int status;
        waitpid(pid, &status, WUNTRACED);
        close(watch);
        EXPECT_TRUE(created) << "pack made no temporary file";
        if (!WIFSTOPPED(status) || temp_files().empty()) {
            if (!WIFSTOPPED(status)) return -1;
            kill(pid, SIGCONT);
            waitpid(pid, &status, 0);
            return -1;
        }
        return pid;
    }
    std::vector<std::string> temp_files() {
        std::vector<std::string> temps;
        for (const std::string& n : names_in_dir())
            if (n.find(".tmp") != std::string::npos) temps.push_back(n);
        return temps;
    }
};

TEST_P(ToolSignal, TheTemporaryFileGoesWithTheSignal) {
    std::string text;
    while (text.size() < 12u << 20) text += std::string(79, 'x') + "\n";
    std::string source = test::write_raw_file(capture.path(), "src.txt", text);
    std::string old = test::write_data_file(dir.path(), "RAMAAR", "vanha\n");
    std::string old_bytes = test::read_whole(old);
    pid_t pid = -1;
    for (int attempt = 0; attempt < 10 && pid < 0; ++attempt) {
        dir.write("RAMAAR", old_bytes);
        pid = stopped_with_temp(source, old);
    }
    ASSERT_GT(pid, 0) << "pack was never caught with its temporary file";
    kill(pid, GetParam().sig);
    kill(pid, SIGCONT);
    int status;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().sig);
    EXPECT_EQ((std::vector<std::string>{}), temp_files());
    EXPECT_EQ(old_bytes, test::read_whole(old));
}

INSTANTIATE_TEST_SUITE_P(Signals, ToolSignal,
                         ::testing::Values(SignalCase{"interrupt", SIGINT},
                                           SignalCase{"terminate", SIGTERM},
                                           SignalCase{"hang_up", SIGHUP}),
                         test::CaseName{});

// ---- Output that cannot be written ------------------------------------------------

struct FullCase {
    const char* name;
    std::vector<std::string> args;
};
void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class ToolFullOutput : public Tool, public ::testing::WithParamInterface<FullCase> {};

TEST_P(ToolFullOutput, FailsWhenStandardOutputIsFull) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args)
        if (a == "GOOD") a = test::write_data_file(dir.path(), "GOOD", "hyvä\n");
    ToolRun r = run(args, "/dev/full");
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("ktentti-data: cannot write the output: No space left on device\n", r.err);
}

INSTANTIATE_TEST_SUITE_P(Commands, ToolFullOutput,
                         ::testing::Values(FullCase{"help", {"--help"}},
                                           FullCase{"verify_help", {"verify", "--help"}},
                                           FullCase{"verify", {"verify", "GOOD"}},
                                           FullCase{"unpack", {"unpack", "GOOD"}}),
                         test::CaseName{});

TEST_F(Tool, UnpackToAFileKeepsControlBytesAsTheyAre) {
    const std::string text = "a\x1b[2J\x07\x08\tb\x7f\n";
    std::string packed = test::write_data_file(dir.path(), "RAMAAR", text);
    ToolRun r = run({"unpack", packed});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(text, r.out);
}

}  // namespace
}  // namespace kt
