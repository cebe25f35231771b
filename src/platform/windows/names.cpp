// Names between the program and Windows: the program holds text in code
// page 437, the system's W functions take UTF-16.
#include <cstring>
#include <cwctype>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/windows/names.h"

namespace kt::windows {

namespace {

// The names Windows keeps for its own devices in every folder.
constexpr const char* RESERVED_NAMES[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr const char* RESERVED_NUMBERED[] = {"COM", "LPT"};

bool same_ascii(const char* a, size_t n, const char* b) {
    if (std::strlen(b) != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

bool to_wide(const char* text, wchar_t* out, int size) {
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (n + 1 >= size) return false;
        // Control bytes are no glyphs in a name; they stand for themselves.
        out[n++] = *p < 0x80 ? static_cast<wchar_t>(*p) : static_cast<wchar_t>(CP437_TO_UNICODE[*p]);
    }
    if (size <= 0) return false;
    out[n] = L'\0';
    return true;
}

bool from_wide(const wchar_t* text, char* out, int size) {
    int n = 0;
    for (const wchar_t* p = text; *p; ++p) {
        int b = *p < 0x80 ? static_cast<int>(*p) : unicode_to_cp437(static_cast<char32_t>(*p));
        if (b < 0 || n + 1 >= size) return false;
        out[n++] = static_cast<char>(b);
    }
    if (size <= 0) return false;
    out[n] = '\0';
    return true;
}

bool held_path(const wchar_t* path, char* out, int size) {
    if (!from_wide(path, out, size)) return false;
    forward_slashes(out);
    return true;
}

bool wide_path(const char* path, wchar_t* out, int size) {
    char host[PLATFORM_PATH_SIZE];
    return host_path(path, host, sizeof host) == 0 && to_wide(host, out, size);
}

// "con", "Con.txt", "nul  .log" and "COM7" all name devices.
bool reserved_device_name(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
    size_t n = std::strcspn(name, ".");
    while (n > 0 && name[n - 1] == ' ') --n;
    for (const char* reserved : RESERVED_NAMES)
        if (same_ascii(name, n, reserved)) return true;
    for (const char* prefix : RESERVED_NUMBERED)
        if (n == 4 && same_ascii(name, 3, prefix) && name[3] >= '0' && name[3] <= '9') return true;
    return false;
}

}  // namespace kt::windows
