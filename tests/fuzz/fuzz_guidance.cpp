// The guidance file from outside: loaded and paged through in the viewer.
//
// Without an END_BYTE the input is the guidance text and gets a good
// trailer; with one, the input is written as it stands, so the fuzzer also
// decides the trailer (mostly a damaged file, which ends the program).
// The viewer is driven through every key of its table and a few it refuses,
// then left with Esc; a second call must not read the file again, and the
// other language's missing file gives its message.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "support/fresh_state.h"
#include "support/platform_testing.h"
#include "support/scripted.h"

namespace kt::fuzz {
namespace {

void page_through(ScriptedBackend& keys) {
    for (int i = 0; i < 5; ++i) keys.extended(SCAN_PGDN);
    keys.key('\r');
    keys.extended(SCAN_ENTER);
    keys.extended(SCAN_F8);
    for (int i = 0; i < 5; ++i) keys.extended(SCAN_PGUP);
    keys.extended(SCAN_F8);
    keys.extended(SCAN_F8);
    keys.extended(SCAN_HOME);
    keys.extended(SCAN_F7);
    keys.key('x');          // refused
    keys.extended(SCAN_F1); // refused
    keys.key(KEY_ESC);
}

// The pages lie inside the text area and their lines end inside it.
void check_pages() {
    FUZZ_CHECK(datafile.guidance_page_count >= 0 && datafile.guidance_page_count <= GUIDANCE_MAX_PAGES);
    const char* area_end = datafile.guidance_text + GUIDANCE_TEXT_SIZE;
    for (int p = 0; p < datafile.guidance_page_count; ++p) {
        const GuidancePage& page = datafile.guidance_pages[p];
        FUZZ_CHECK(page.lines >= 0);
        FUZZ_CHECK(page.first_line >= datafile.guidance_text && page.first_line <= area_end);
        const char* line = page.first_line;
        for (int i = 0; i < page.lines; ++i) {
            FUZZ_CHECK(line < area_end);
            const void* zero = std::memchr(line, 0, static_cast<size_t>(area_end - line));
            FUZZ_CHECK(zero != nullptr);
            FUZZ_CHECK(static_cast<const char*>(zero) - line <= GUIDANCE_LINE_MAX);
            line = static_cast<const char*>(zero) + 1;
        }
    }
}

}  // namespace
}  // namespace kt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt;
    using namespace kt::fuzz;
    std::string_view in(reinterpret_cast<const char*>(data), size);
    bool raw = in.find(static_cast<char>(END_BYTE)) != std::string_view::npos;
    write_file("RAOPAS", raw ? std::string(in) : pack_bytes(in));
    remove_file("RAGUIDE");

    ScriptedBackend keys;
    set_backend(&keys);
    reset_platform();
    reset_console();
    reset_datafile();
    search_scratch_only();
    console.ui_language = LANG_FI;
    page_through(keys);
    keys.key(KEY_ESC);  // the second call goes straight to the viewer
    try {
        show_guidance();
        end_if_rejected();
        check_pages();
        // Held now: the second call reads nothing.
        remove_file("RAOPAS");
        show_guidance();
        FUZZ_CHECK(datafile.guidance_language == LANG_FI);
        FUZZ_CHECK(keys.keys_left() == 0);
        console.ui_language = LANG_SV;
        show_guidance();  // RAGUIDE is missing: the message, and the text held stays
        FUZZ_CHECK(datafile.guidance_language == LANG_FI);
        check_pages();
    } catch (const ScriptExhausted&) {
        // More keys were wanted than the script holds: a normal end.
    } catch (const Abnormal&) {
        // A damaged file ended the program.
    }
    reset_datafile();
    reset_console();
    reset_platform();
    set_backend(nullptr);
    return 0;
}
