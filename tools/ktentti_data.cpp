// ktentti-data: packs the UTF-8 sources of the data files into the program's
// format (CP437, CR LF, end byte and checksum), verifies packed files by the
// reader's own rules, and unpacks them back into UTF-8 text.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "console/texts.h"
#include "datafile/datafile.h"
#include "tool.h"

namespace {

constexpr int STATUS_OK = 0;
constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

constexpr const char* USAGE =
    "Usage: ktentti-data COMMAND ...\n"
    "Packs, verifies and unpacks the data files of ktentti.\n"
    "\n"
    "Commands:\n"
    "  pack SOURCE OUT   pack UTF-8 text into a data file\n"
    "  verify FILE...    check the end byte and checksum of each file\n"
    "  unpack FILE       print the text of a data file as UTF-8\n"
    "\n"
    "ktentti-data COMMAND --help describes a command; ktentti-data --version\n"
#if defined(_WIN32)
    "shows the version and the licence. The manual: README.txt beside the program.\n";
#else
    "shows the version and the licence. The manual: man ktentti-data.\n";
#endif

constexpr const char* PACK_HELP =
    "Usage: ktentti-data pack SOURCE OUT\n"
    "Packs the UTF-8 text SOURCE into the data file OUT: code page 437,\n"
    "CR LF line ends, the end byte 0x1A and the 16-bit checksum. A byte-order\n"
    "mark at the start of SOURCE is skipped.\n"
    "A character that code page 437 lacks, malformed UTF-8, a 0x1A or a lone\n"
    "carriage return is refused as SOURCE:LINE:COLUMN: reason; OUT is then\n"
    "left as it was.\n";

constexpr const char* VERIFY_HELP =
    "Usage: ktentti-data verify FILE...\n"
    "Checks each FILE as ktentti checks it when reading: the end byte, the\n"
    "two checksum bytes, nothing after them, and the sum. Prints\n"
    "\"FILE: good\" or what is wrong; the status is 0 only when all are good.\n";

constexpr const char* UNPACK_HELP =
    "Usage: ktentti-data unpack FILE\n"
    "Prints the text of the good data file FILE as UTF-8 with LF line ends.\n"
    "Packing that output gives FILE back byte for byte. On a terminal, control\n"
    "bytes other than tab and line feed are shown as ^X instead (ESC as ^[).\n";

bool is_help(const char* arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

int usage_error(const char* message, const char* help) {
    std::fprintf(stderr, "ktentti-data: %s\n%s", message, help);
    return STATUS_USAGE;
}

// A source of UTF-8 text takes up to three bytes for a character that packs
// into one.
constexpr long SOURCE_MAX = 4 * kt::DATA_FILE_MAX;

int pack_command(int argc, char** argv) {
    if (argc == 1 && is_help(argv[0])) {
        std::fputs(PACK_HELP, stdout);
        return STATUS_OK;
    }
    if (argc != 2) return usage_error("pack takes SOURCE and OUT", PACK_HELP);
    const char* source = argv[0];
    const char* out = argv[1];
    if (kt::same_file(source, out)) {
        std::fprintf(stderr, "%s: is the same file as the source %s\n", out, source);
        return STATUS_FAILED;
    }
    std::string text, why;
    if (!kt::read_input(source, SOURCE_MAX, text, why)) {
        std::fprintf(stderr, "%s: %s\n", source, why.c_str());
        return STATUS_FAILED;
    }
    std::string image;
    kt::PackError error;
    if (!kt::pack_data(text, image, error)) {
        std::fprintf(stderr, "%s:%ld:%ld: %s\n", source, error.line, error.column,
                     error.reason.c_str());
        return STATUS_FAILED;
    }
    if (image.size() > static_cast<size_t>(kt::DATA_FILE_MAX)) {
        std::fprintf(stderr, "%s: the packed file would be larger than %ld MiB, more than ktentti reads\n",
                     source, kt::DATA_FILE_MAX / (1024 * 1024));
        return STATUS_FAILED;
    }
    if (!kt::write_replacing(out, image, why)) {
        std::fprintf(stderr, "%s: %s\n", out, why.c_str());
        return STATUS_FAILED;
    }
    return STATUS_OK;
}

int verify_command(int argc, char** argv) {
    if (argc == 1 && is_help(argv[0])) {
        std::fputs(VERIFY_HELP, stdout);
        return STATUS_OK;
    }
    if (argc < 1) return usage_error("verify takes at least one FILE", VERIFY_HELP);
    int status = STATUS_OK;
    for (int i = 0; i < argc; ++i) {
        std::string image, why;
        if (!kt::read_input(argv[i], kt::DATA_FILE_MAX, image, why)) {
            std::printf("%s: cannot read: %s\n", argv[i], why.c_str());
            status = STATUS_FAILED;
            continue;
        }
        kt::ImageCheck check = kt::check_data_image(reinterpret_cast<const uint8_t*>(image.data()),
                                                    static_cast<long>(image.size()));
        std::printf("%s: %s\n", argv[i], kt::describe_image_check(check).c_str());
        if (check.verdict != kt::IMAGE_GOOD) status = STATUS_FAILED;
        const long cut = check.verdict == kt::IMAGE_GOOD
                             ? kt::first_long_line(reinterpret_cast<const uint8_t*>(image.data()), check.data_length)
                             : 0;
        if (cut > 0) {
            std::printf("%s:%ld: the line is longer than %d bytes, the most ktentti reads of a line\n", argv[i],
                        cut, kt::SOURCE_LINE_MAX);
            status = STATUS_FAILED;
        }
    }
    return status;
}

int unpack_command(int argc, char** argv) {
    if (argc == 1 && is_help(argv[0])) {
        std::fputs(UNPACK_HELP, stdout);
        return STATUS_OK;
    }
    if (argc != 1) return usage_error("unpack takes one FILE", UNPACK_HELP);
    // Appended to the file it reads, the text would spoil it for good.
    if (kt::standard_output_is(argv[0])) {
        std::fprintf(stderr, "%s: standard output is this same file\n", argv[0]);
        return STATUS_FAILED;
    }
    std::string image, why;
    if (!kt::read_input(argv[0], kt::DATA_FILE_MAX, image, why)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], why.c_str());
        return STATUS_FAILED;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
    long size = static_cast<long>(image.size());
    kt::ImageCheck check = kt::check_data_image(bytes, size);
    // The program would refuse this file; its text is not to be trusted.
    if (check.verdict != kt::IMAGE_GOOD) {
        std::fprintf(stderr, "%s: %s\n", argv[0], kt::describe_image_check(check).c_str());
        return STATUS_FAILED;
    }
    std::string text = kt::unpack_data(bytes, size);
    // What a file or a pipe gets stays byte for byte what packs back.
    if (isatty(STDOUT_FILENO)) text = kt::visible_controls(text);
    kt::binary_standard_output();
    std::fwrite(text.data(), 1, text.size(), stdout);  // main sees whether it arrived
    return STATUS_OK;
}

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
};

constexpr Command COMMANDS[] = {
    {"pack", pack_command},
    {"verify", verify_command},
    {"unpack", unpack_command},
};

// What went to standard output must have arrived: a full disk or a closed
// pipe fails the command, as it does for the GNU tools.
int output_checked(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "ktentti-data: cannot write the output: %s\n", std::strerror(errno));
    return STATUS_FAILED;
}

int run_command(int argc, char** argv) {
    if (argc < 2) return usage_error("no command given", USAGE);
    if (is_help(argv[1]) || std::strcmp(argv[1], "help") == 0) {
        std::fputs(USAGE, stdout);
        return STATUS_OK;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf(kt::T_VERSION_NOTICE, "ktentti-data", kt::PROGRAM_VERSION, kt::LICENCE_FILE);
        return STATUS_OK;
    }
    for (const Command& c : COMMANDS)
        if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2);
    std::string message = std::string("unknown command '") + argv[1] + "'";
    return usage_error(message.c_str(), USAGE);
}

}  // namespace

// Started by a double-click, the window would close before its words are read.
int main(int argc, char** argv) {
    const int status = output_checked(run_command(argc, argv));
    kt::hold_own_window();
    return status;
}
