// The ktentti-data tool as a user runs it: pack, verify, unpack and --help,
// with their output, their errors and their exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "console/texts.h"
#include "datafile/datafile.h"
#include "support/tool_fixture.h"

namespace kt {
namespace {

using test::Tool;
using test::ToolRun;

std::string slurp(const std::string& path) { return test::read_whole(path); }

const char* const SOURCE_TEXT =
    "RADIOAMATÖÖRIMÄÄRÄYKSET\"1.0\n"
    "01000 * Yleistä\n"
    "01001 + Radioamatööri- ja\n"
    "  CW-lähetys │ ½ ±\n";

TEST_F(Tool, PackWritesThePackedImage) {
    std::string source = write_source("RAMAAR.txt", SOURCE_TEXT);
    std::string out = dir.file("RAMAAR");
    ToolRun r = run({"pack", source, out});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.out);
    EXPECT_EQ("", r.err);
    EXPECT_EQ(test::pack_text(SOURCE_TEXT), slurp(out));
    EXPECT_EQ((std::vector<std::string>{"RAMAAR", "RAMAAR.txt"}), names_in_dir());  // no temporary left
}

TEST_F(Tool, PackReplacesAnOlderFileEvenWhenReadOnly) {
    std::string source = write_source("src.txt", "uusi\n");
    std::string out = test::write_data_file(dir.path(), "RAOPAS", "vanha\n");
    ASSERT_EQ(0, chmod(out.c_str(), 0444));  // as a good read leaves it
    EXPECT_EQ(0, run({"pack", source, out}).status);
    EXPECT_EQ(test::pack_text("uusi\n"), slurp(out));
}

struct PackErrorCase {
    const char* name;
    std::string text;
    std::string message;  // after "SOURCE:"
};
void PrintTo(const PackErrorCase& c, std::ostream* os) { *os << c.name; }

class ToolPackError : public Tool, public ::testing::WithParamInterface<PackErrorCase> {};

// A refused source leaves no output behind, and an older one untouched.
TEST_P(ToolPackError, ReportsWhereAndLeavesNoOutput) {
    const PackErrorCase& c = GetParam();
    std::string source = write_source("src.txt", c.text);
    ToolRun r = run({"pack", source, dir.file("NEW")});
    EXPECT_NE(0, r.status);
    EXPECT_EQ(source + ":" + c.message + "\n", r.err);
    EXPECT_EQ("", r.out);
    std::string old = test::write_data_file(dir.path(), "OLD", "vanha\n");
    std::string old_bytes = slurp(old);
    EXPECT_NE(0, run({"pack", source, old}).status);
    EXPECT_EQ(old_bytes, slurp(old));
    EXPECT_EQ((std::vector<std::string>{"OLD", "src.txt"}), names_in_dir());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ToolPackError,
    ::testing::Values(
        PackErrorCase{"euro", "rivi\nhinta 5 €\n", "2:9: character U+20AC is not in code page 437"},
        PackErrorCase{"ctrl_z", "a\x1a", "1:2: the end byte 0x1A (Ctrl-Z) cannot stand in the text"},
        PackErrorCase{"latin1", "\n\nv\xe4\n", "3:2: malformed UTF-8"},
        // Counted in the bytes the program reads: ä is one, and the line end none.
        PackErrorCase{"line_over_the_limit", "a\r\n" + std::string(199, 'x') + "\xc3\xa4\xc3\xa4\r\n",
                      "2:201: the line is longer than 200 bytes, the most ktentti reads of a line"}),
    test::CaseName{});

TEST_F(Tool, PackFailuresOfFiles) {
    ToolRun missing = run({"pack", dir.file("none.txt"), dir.file("OUT")});
    EXPECT_NE(0, missing.status);
    EXPECT_NE(std::string::npos, missing.err.find(dir.file("none.txt") + ": ")) << missing.err;
    std::string source = write_source("src.txt", "x\n");
    ToolRun no_dir = run({"pack", source, dir.file("no/such/OUT")});
    EXPECT_NE(0, no_dir.status);
    EXPECT_NE(std::string::npos, no_dir.err.find(dir.file("no/such/OUT") + ": ")) << no_dir.err;
    EXPECT_EQ((std::vector<std::string>{"src.txt"}), names_in_dir());
}

TEST_F(Tool, VerifyReportsEachFile) {
    std::string good = test::write_data_file(dir.path(), "GOOD", SOURCE_TEXT);
    std::string image = test::pack_text("ab");
    image.back() = static_cast<char>(image.back() + 1);
    std::string bad = test::write_raw_file(dir.path(), "BAD", image);
    std::string plain = write_source("plain.txt", "ei loppumerkkiä\n");
    ToolRun r = run({"verify", good, bad, plain, dir.file("none")});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(good + ": good\n" + bad + ": wrong sum (stored 0x4C11, computed 0x4C10)\n" + plain +
                  ": missing end byte\n" + dir.file("none") + ": cannot read: No such file or directory\n",
              r.out);
    ToolRun all_good = run({"verify", good, good});
    EXPECT_EQ(0, all_good.status);
    EXPECT_EQ(good + ": good\n" + good + ": good\n", all_good.out);
}

// The source is never its own output, by whatever name it is reached.
TEST_F(Tool, PackRefusesToWriteOverItsOwnSource) {
    std::string source = write_source("src.txt", "rivi\n");
    std::filesystem::create_symlink(source, dir.file("link.txt"));
    for (const std::string& out : {source, dir.file("link.txt"), dir.path() + "/./src.txt"}) {
        ToolRun r = run({"pack", source, out});
        EXPECT_NE(0, r.status) << out;
        EXPECT_NE(std::string::npos, r.err.find("same file")) << r.err;
        EXPECT_EQ("rivi\n", slurp(source)) << out;
    }
}

// Appended to the file it reads, the text would spoil the file for good.
TEST_F(Tool, UnpackRefusesToWriteIntoItsOwnInput) {
    std::string packed = test::write_data_file(dir.path(), "PACKED", "rivi\n");
    const std::string before = slurp(packed);
    std::string command = test::shell_quote(tool()) + " unpack " + test::shell_quote(packed) + " >> " + test::shell_quote(packed) +
                          " 2> " + test::shell_quote(dir.file("err"));
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) != 0);
    EXPECT_EQ(before, slurp(packed));
    EXPECT_NE(std::string::npos, slurp(dir.file("err")).find("same file"));
}

// The program would cut the line; the longest it reads whole passes.
TEST_F(Tool, VerifyReportsALineOverTheLimit) {
    std::string longest = test::write_data_file(dir.path(), "LONGEST", std::string(200, 'x') + "\n");
    std::string cut = test::write_raw_file(dir.path(), "CUT", test::image_of("a\r\nb\r\n" + std::string(201, 'x')));
    ToolRun r = run({"verify", longest, cut});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(longest + ": good\n" + cut + ": good\n" + cut +
                  ":3: the line is longer than 200 bytes, the most ktentti reads of a line\n",
              r.out);
}

// A sample of single-byte changes through the tool itself; the exhaustive
// sweep is in the datafile tests of check_data_image, which verify calls.
TEST_F(Tool, VerifyFindsChangedBytes) {
    std::string image = test::pack_text(SOURCE_TEXT);
    std::vector<std::string> args = {"verify"};
    for (size_t i : {size_t{0}, size_t{7}, image.size() / 2, image.size() - 4, image.size() - 3,
                     image.size() - 2, image.size() - 1}) {
        std::string changed = image;
        changed[i] = static_cast<char>(changed[i] ^ 0x20);
        args.push_back(test::write_raw_file(dir.path(), "C" + std::to_string(i), changed));
    }
    ToolRun r = run(args);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(std::string::npos, r.out.find(": good")) << r.out;
}

TEST_F(Tool, UnpackPrintsUtf8AndPacksBackIdentically) {
    std::string packed = test::write_data_file(dir.path(), "RAMAAR", SOURCE_TEXT);
    ToolRun r = run({"unpack", packed});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(SOURCE_TEXT, r.out);
    std::string text = write_source("back.txt", r.out);
    EXPECT_EQ(0, run({"pack", text, dir.file("AGAIN")}).status);
    EXPECT_EQ(slurp(packed), slurp(dir.file("AGAIN")));
}

TEST_F(Tool, UnpackRefusesABadFile) {
    std::string bad = test::write_raw_file(dir.path(), "BAD", test::pack_text("ab\n") + "x");
    ToolRun r = run({"unpack", bad});
    EXPECT_NE(0, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(bad + ": 1 byte after the trailer (the first end byte is at offset 4)\n", r.err);
}

struct HelpCase {
    const char* name;
    std::vector<std::string> args;
    const char* first_line;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class ToolHelp : public Tool, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(ToolHelp, PrintsUsageAndSucceeds) {
    ToolRun r = run(GetParam().args);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(0u, r.out.find(GetParam().first_line)) << r.out;
    EXPECT_EQ("", r.err);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolHelp,
    ::testing::Values(HelpCase{"tool", {"--help"}, "Usage: ktentti-data COMMAND"},
                      HelpCase{"pack", {"pack", "--help"}, "Usage: ktentti-data pack SOURCE OUT\n"},
                      HelpCase{"verify", {"verify", "--help"}, "Usage: ktentti-data verify FILE...\n"},
                      HelpCase{"unpack", {"unpack", "--help"}, "Usage: ktentti-data unpack FILE\n"}),
    test::CaseName{});

TEST_F(Tool, VersionNamesTheLicence) {
    ToolRun r = run({"--version"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(0u, r.out.find(std::string("ktentti-data ") + PROGRAM_VERSION + "\n")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("License MIT")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(LICENCE_FILE)) << r.out;
    EXPECT_EQ("", r.err);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class ToolUsage : public Tool, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ToolUsage, ComplainsOnStderrWithStatus2) {
    ToolRun r = run(GetParam().args);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(0u, r.err.find("ktentti-data: ")) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("Usage: ")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ToolUsage,
    ::testing::Values(UsageCase{"no_command", {}}, UsageCase{"unknown_command", {"zip"}},
                      UsageCase{"pack_one_argument", {"pack", "a"}},
                      UsageCase{"pack_three_arguments", {"pack", "a", "b", "c"}},
                      UsageCase{"verify_nothing", {"verify"}},
                      UsageCase{"unpack_two_files", {"unpack", "a", "b"}}),
    test::CaseName{});

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// The six files the build packs beside the program all pass the tool's check.
TEST_F(Tool, VerifiesTheBundledSampleFiles) {
    std::vector<std::string> args{"verify"};
    for (const char* name : {"RAMAAR", "RALIIK", "RABEST", "RATRAF", "RAOPAS", "RAGUIDE"})
        args.push_back(std::string(KT_BINARY_DIR) + "/" + name);
    ToolRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    for (size_t i = 1; i < args.size(); ++i)
        EXPECT_NE(r.out.find(args[i] + ": good"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kt
