// Output destinations in the browser: a file name is a download under its
// last part (a PDF when the program wrote one), the printer key and PRN a
// PDF in the browser's print dialog, CON the screen. The ports and device
// files a browser has not are refused with the reason. A document is kept
// by the page until it is closed, so a discarded one never reaches the user.
#include <emscripten.h>
#include <strings.h>

#include <cstring>

#include "platform/cp437.h"
#include "platform/outputs.h"
#include "platform/settings.h"
#include "platform/system.h"

namespace kt {

// The print dialog shows and prints a PDF as the sheets were laid out.
const bool DEFAULT_PRINTER_TAKES_PDF = true;
bool printer_pdf = DEFAULT_PRINTER_TAKES_PDF;

namespace {

constexpr char DEVICE_FOLDER[] = "/dev/";
// The browser's own words for a device it lacks, in both languages, as a
// system error text comes in the system's.
constexpr unsigned long NO_SUCH_DEVICE = 1;
const char* const NO_DEVICE_TEXT = "ei selaimessa / inte i webbläsaren"_cp;

int destinations[MAX_OUTPUTS] = {NO_DESTINATION, NO_DESTINATION, NO_DESTINATION, NO_DESTINATION};
static_assert(MAX_OUTPUTS == 4);

EM_JS(void, js_output_open, (int h, int printer, const char* name), {
    Module.ktOutputOpen(h, printer !== 0, UTF8ToString(name));
});
EM_JS(void, js_output_write, (int h, const unsigned char* p, int n), {
    Module.ktOutputWrite(h, HEAPU8.slice(p, p + n));
});
EM_JS(void, js_output_close, (int h, int keep), { Module.ktOutputClose(h, keep !== 0); });

// The part after the last folder separator, as UTF-8; false when none.
bool download_name(const char* name, char* buf, int size) {
    const char* base = name;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
    if (*base == '\0') return false;
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(base); *p; ++p) {
        char utf8[4];
        const int len = utf8_encode(CP437_TO_UNICODE[*p], utf8);
        if (*p < 0x80) utf8[0] = static_cast<char>(*p);
        if (n + len >= size) return false;
        std::memcpy(buf + n, utf8, static_cast<size_t>(len));
        n += len;
    }
    buf[n] = '\0';
    return true;
}

bool names_device_file(const char* name) {
    return strncasecmp(name, DEVICE_FOLDER, sizeof DEVICE_FOLDER - 1) == 0;
}

}  // namespace

int output_target(const char* name) {
    if (!name) return TARGET_REFUSED;
    if (destination_named(name) != DEST_FILE) return TARGET_DEVICE;
    char base[PLATFORM_PATH_SIZE];
    if (names_device_file(name)) {
        fail_output(FAIL_OTHER, NO_SUCH_DEVICE);
        return TARGET_REFUSED;
    }
    if (!download_name(name, base, sizeof base)) {
        fail_output(FAIL_IS_FOLDER);
        return TARGET_REFUSED;
    }
    return TARGET_NEW;  // a download never replaces anything
}

const char* output_failure_text() { return output_system_error() ? NO_DEVICE_TEXT : ""; }
const char* output_kept_file() { return ""; }
void remove_old_print_files() {}

int slot_destination(int h) { return destinations[h]; }
// No print command: the page opens the print dialog once the document is
// closed, and nothing keeps the program waiting for it.
bool output_prints(int) { return false; }

// The printer key and PRN are the print dialog; the ports a browser lacks.
int open_output(int h, int destination, const char* name) {
    destinations[h] = NO_DESTINATION;
    if (destination == DEST_PRINTER || destination == DEST_THE_PRINTER) {
        js_output_open(h, 1, "");
    } else if (destination == DEST_PORT) {
        fail_output(FAIL_OTHER, NO_SUCH_DEVICE);
        return -1;
    } else if (destination == DEST_FILE) {
        if (output_target(name) != TARGET_NEW) return -1;
        char base[PLATFORM_PATH_SIZE];
        download_name(name, base, sizeof base);
        js_output_open(h, 0, base);
    }
    destinations[h] = destination;
    return 0;
}

// The bytes as the program wrote them: UTF-8 text or a PDF.
int write_output(int h, const unsigned char* p, int n) {
    js_output_write(h, p, n);
    return 0;
}

int close_output(int h) {
    if (destinations[h] != DEST_SCREEN) js_output_close(h, 1);
    destinations[h] = NO_DESTINATION;
    return 0;
}

int discard_output(int h) {
    if (destinations[h] != DEST_SCREEN) js_output_close(h, 0);
    destinations[h] = NO_DESTINATION;
    set_output_outcome(OUTCOME_NOTHING);
    return 0;
}

void end_outputs() {
    for (int h = 0; h < MAX_OUTPUTS; ++h)
        if (destinations[h] != NO_DESTINATION && destinations[h] != DEST_SCREEN) js_output_close(h, 0);
}

}  // namespace kt
