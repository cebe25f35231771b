// Text between code page 437 and UTF-16, and paths between the program's
// form and the system's (names.cpp).
#pragma once

namespace kt::windows {

// Text the program holds, in code page 437, as UTF-16 for the system; false
// when it does not fit.
bool to_wide(const char* text, wchar_t* out, int size);
// UTF-16 from the system as code page 437; false when a character has no
// byte there or it does not fit.
bool from_wide(const wchar_t* text, char* out, int size);
// A path from the system as the program holds it: code page 437, '/'
// between folders as the program joins them.
bool held_path(const wchar_t* path, char* out, int size);
// A program path (drive letters, backslashes) as the system opens it.
bool wide_path(const char* path, wchar_t* out, int size);
// Whether Windows itself would take the path's last part for a device
// (CON, NUL, COM4, "aux.txt", ...), whatever follows it.
bool reserved_device_name(const char* path);

}  // namespace kt::windows
