// The raw reader on a file exactly as it comes: the checksummed byte reader
// and the three line readers on top of it. Most inputs are damaged files,
// so this mostly tries the rejection; the verdict is compared with the
// trailer rule worked out here on the whole input, and a good file must
// hand out exactly its data bytes. Every loop is bounded, so a reader that
// would keep going without taking bytes is a finding, not a hang.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/scripted.h"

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

void open_test_file() {
    reset_datafile();
    search_scratch_only();
    FUZZ_CHECK(open_statement_file(NAME) == 0);
}

// Runs one way of reading the file to its end; true when it was rejected.
template <class Read>
bool rejected_by(Read read) {
    open_test_file();
    try {
        read();
    } catch (const Abnormal&) {
        FUZZ_CHECK(read_count == 0 && data_file == NO_FILE);  // closed before the end
        return true;
    }
    FUZZ_CHECK(read_count == 0 && data_file == NO_FILE);
    FUZZ_CHECK(next_file_byte() == -1);  // and it stays at its end
    return false;
}

}  // namespace
}  // namespace kt::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kt::fuzz::scratch_dir();
    kt::set_abnormal_hook(kt::fuzz::throw_abnormal);
    return 0;
}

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
    ui_language = LANG_FI;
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

    for (int max : {PART_IDENTIFIER_MAX, GUIDANCE_LINE_MAX}) {
        bool rejected = rejected_by([&] {
            char line[GUIDANCE_LINE_MAX + 1];
            long calls = 0;
            int n;
            while ((n = read_raw_line(line, max)) != -1) {
                FUZZ_CHECK(n >= 0 && n <= max && line[n] == '\0');
                FUZZ_CHECK(++calls <= bound);
            }
        });
        FUZZ_CHECK(rejected == !good);
    }

    bool source_rejected = rejected_by([&] {
        long calls = 0;
        int r;
        while ((r = read_source_line()) != -1) {
            FUZZ_CHECK(r == 0 || r == 1);
            FUZZ_CHECK(source_line.length >= 0 && source_line.length <= SOURCE_LINE_MAX);
            FUZZ_CHECK(source_line.text[source_line.length] == '\0');
            FUZZ_CHECK(++calls <= bound);
        }
    });
    FUZZ_CHECK(source_rejected == !good);

    for (int width : {SCREEN_LINE_WIDTH, WORD_LINE_WIDTH}) {
        bool rejected = rejected_by([&] {
            clear_source_line();
            text_line.line_width = static_cast<int16_t>(width);
            // A body line of 200 characters gives a few text lines at most.
            const long text_bound = 4 * bound;
            long calls = 0;
            int n;
            while ((n = read_text_line()) != -1) {
                FUZZ_CHECK(n >= 1 && n <= width && n == text_line.length);
                FUZZ_CHECK(text_line.text[n] == '\0');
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
