// The raw reader on a file exactly as it comes: the checksummed byte reader
// and the three line readers on top of it. Most inputs are damaged files,
// so this mostly tries the rejection; the verdict is compared with the
// trailer rule worked out here on the whole input, a good file must hand
// out exactly its data bytes, and every raw and body line handed out, of a
// good file or of a damaged one before its damage is met, must be the line
// that reading the data one byte at a time gives. Every loop is bounded, so
// a reader that would keep going without taking bytes is a finding, not a
// hang.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "support/fresh_state.h"
#include "support/line_header.h"
#include "support/platform_testing.h"
#include "support/scripted.h"

namespace kt::fuzz {
namespace {

constexpr const char* NAME = "TEST";

// The trailer rule on the whole image: the data end at the first END_BYTE,
// two checksum bytes follow, high first, and nothing after them.
bool image_is_good(std::string_view image, size_t& data_length) {
    data_length = image.find(static_cast<char>(END_BYTE));
    if (data_length == std::string_view::npos || image.size() != data_length + 3) return false;
    uint16_t sum = CHECKSUM_START;
    for (size_t i = 0; i < data_length; ++i) sum = static_cast<uint16_t>(sum + static_cast<unsigned char>(image[i]));
    unsigned stored = static_cast<unsigned char>(image[data_length + 1]) * 256u +
                      static_cast<unsigned char>(image[data_length + 2]);
    return stored == sum;
}

// A line as the data hold it: carriage returns gone, nothing cut yet;
// ended tells that the data ended it rather than a line feed.
struct ModelLine {
    std::string bytes;
    bool ended;
};

// The lines that successive reads meet: up to the first END_BYTE, and one
// empty line more when the data end inside a line, for the read after it.
std::vector<ModelLine> model_lines(std::string_view image) {
    std::string_view data = image.substr(0, image.find(static_cast<char>(END_BYTE)));
    std::vector<ModelLine> lines;
    std::string line;
    for (char c : data) {
        if (c == '\n') {
            lines.push_back({line, false});
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back({line, true});
    lines.push_back({"", true});
    return lines;
}

void open_test_file() {
    reset_datafile();
    search_scratch_only();
    FUZZ_CHECK(open_statement_file(NAME) == 0);
}

// Runs one way of reading the file to its end; true when it was rejected.
template <class Read>
bool rejected_by(Read read) {
    open_test_file();
    read();
    FUZZ_CHECK(datafile.read_count == 0 && datafile.data_file == NO_FILE);  // closed at the end
    FUZZ_CHECK(next_file_byte() == -1);  // and it stays at its end
    return datafile.rejected;
}

}  // namespace
}  // namespace kt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt;
    using namespace kt::fuzz;
    std::string_view image(reinterpret_cast<const char*>(data), size);
    size_t data_length = 0;
    bool good = image_is_good(image, data_length);
    // Each call takes at least one byte, so the calls are bounded by the size.
    const long bound = static_cast<long>(size) + 2;

    ScriptedBackend keys;
    set_backend(&keys);
    reset_platform();
    reset_console();
    console.ui_language = LANG_FI;
    write_file(NAME, image);

    std::string handed;
    bool bytes_rejected = rejected_by([&] {
        int b;
        while ((b = next_file_byte()) != -1) {
            FUZZ_CHECK(b >= 0 && b <= 255);
            handed += static_cast<char>(b);
            FUZZ_CHECK(static_cast<long>(handed.size()) <= bound);
        }
    });
    FUZZ_CHECK(bytes_rejected == !good);
    if (good) FUZZ_CHECK(handed == image.substr(0, data_length));

    const std::vector<ModelLine> lines = model_lines(image);

    for (int max : {PART_IDENTIFIER_MAX, GUIDANCE_LINE_MAX}) {
        bool rejected = rejected_by([&] {
            char line[GUIDANCE_LINE_MAX + 1];
            size_t at = 0;
            int n;
            do {
                n = read_raw_line(line, max);
                if (datafile.rejected) break;  // what the line held is no data
                FUZZ_CHECK(at < lines.size());
                const ModelLine& want = lines[at++];
                if (want.ended && want.bytes.empty()) {
                    FUZZ_CHECK(n == -1);
                    break;
                }
                size_t kept = want.bytes.size() < static_cast<size_t>(max) ? want.bytes.size()
                                                                          : static_cast<size_t>(max);
                FUZZ_CHECK(n == static_cast<int>(kept) && line[n] == '\0');
                FUZZ_CHECK(std::memcmp(line, want.bytes.data(), kept) == 0);
            } while (n != -1);
        });
        FUZZ_CHECK(rejected == !good);
    }

    bool source_rejected = rejected_by([&] {
        size_t at = 0;
        for (;;) {
            int r = read_source_line();
            if (datafile.rejected) break;
            FUZZ_CHECK(at < lines.size());
            const ModelLine& want = lines[at++];
            std::string kept = want.bytes.substr(0, SOURCE_LINE_MAX);
            bool cut = want.bytes.size() > static_cast<size_t>(SOURCE_LINE_MAX);
            while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t')) kept.pop_back();
            if (kept.empty() && want.ended) {
                FUZZ_CHECK(r == -1);
                break;
            }
            FUZZ_CHECK(r == (cut ? 1 : 0));
            // The text is a string: a zero byte in the data ends it.
            char text[SOURCE_LINE_MAX + 1];
            std::snprintf(text, sizeof text, "%s", kept.c_str());
            char marker = kept.empty() ? MARKER_NONE : test::parse_line_header(text);
            if (kept.empty()) text[0] = '\0';
            FUZZ_CHECK(datafile.source_line.marker == marker);
            FUZZ_CHECK(datafile.source_line.length == static_cast<int>(std::strlen(text)));
            FUZZ_CHECK(test::source_text() == text);
        }
    });
    FUZZ_CHECK(source_rejected == !good);

    for (int width : {SCREEN_LINE_WIDTH, WORD_LINE_WIDTH}) {
        bool rejected = rejected_by([&] {
            clear_source_line();
            datafile.text_line.line_width = static_cast<int16_t>(width);
            // A body line of 200 characters gives a few text lines at most.
            const long text_bound = 4 * bound;
            long calls = 0;
            int n;
            while ((n = read_text_line()) != -1) {
                FUZZ_CHECK(n >= 1 && n <= width && n == datafile.text_line.length);
                FUZZ_CHECK(datafile.text_line.text[n] == '\0');
                FUZZ_CHECK(++calls <= text_bound);
            }
        });
        FUZZ_CHECK(rejected == !good);
    }

    reset_datafile();
    reset_console();
    reset_platform();
    set_backend(nullptr);
    return 0;
}
