// How the program came to this system: the zip, unpacked into a folder of
// its own, and started from Explorer as often as from a console.
#include <iterator>

#include "platform/platform.h"
#include "platform/windows/api.h"

namespace kt {

bool program_unpacked_from_archive() { return true; }
bool data_files_chosen_by_user() { return false; }

// A console of which we are the only process was made for us; it closes
// when we end. Input or output redirected means a script, not a window.
void hold_own_window() {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) != 1) return;
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE out = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode;
    if (!GetConsoleMode(in, &mode) || !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return;
    static const wchar_t prompt[] = L"\r\nPaina jotakin näppäintä / Tryck på en tangent\r\n";
    DWORD written;
    WriteConsoleW(out, prompt, static_cast<DWORD>(std::size(prompt) - 1), &written, nullptr);
    FlushConsoleInputBuffer(in);
    INPUT_RECORD record;
    DWORD got;
    while (ReadConsoleInputW(in, &record, 1, &got) && got == 1)
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
}

}  // namespace kt
