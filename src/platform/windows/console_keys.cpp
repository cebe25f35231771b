// Keys from the console's input events, one key per read, as the
// keyboard's bytes: a key with a character as its code page 437 byte, a
// special key as the zero byte and its scan code. Special keys are told by their virtual-key code,
// so that the numbers do not depend on the keyboard's layout.
#include "platform/backend_support.h"
#include "platform/cp437.h"
#include "platform/windows/console.h"

namespace kt::windows {

namespace {

constexpr int FUNCTION_KEYS_LOW = 10;  // F1..F10 have consecutive scan codes
constexpr WCHAR LOW_SURROGATE_FIRST = 0xDC00, LOW_SURROGATE_LAST = 0xDFFF;

struct KeyScan {
    WORD key;
    int scan;
};
constexpr KeyScan SPECIAL_KEYS[] = {
    {VK_UP, SCAN_UP},     {VK_DOWN, SCAN_DOWN}, {VK_LEFT, SCAN_LEFT},   {VK_RIGHT, SCAN_RIGHT},
    {VK_PRIOR, SCAN_PGUP}, {VK_NEXT, SCAN_PGDN}, {VK_HOME, SCAN_HOME},  {VK_END, SCAN_END},
    {VK_INSERT, SCAN_INS}, {VK_DELETE, SCAN_DEL}, {VK_CLEAR, SCAN_CENTER},
    {VK_F11, SCAN_F11},   {VK_F12, SCAN_F12},
};

KeyQueue queue;

// F1..F12, shifted or not; 0 for any other key.
int function_key_scan(WORD key, bool shifted) {
    if (key < VK_F1 || key > VK_F12) return 0;
    int n = key - VK_F1;
    if (n < FUNCTION_KEYS_LOW) return (shifted ? SCAN_SHIFT_F1 : SCAN_F1) + n;
    return (shifted ? SCAN_SHIFT_F11 : SCAN_F11) + n - FUNCTION_KEYS_LOW;
}

int special_key_scan(WORD key, bool shifted) {
    if (int scan = function_key_scan(key, shifted)) return scan;
    if (key == VK_TAB && shifted) return SCAN_SHIFT_TAB;
    for (const KeyScan& k : SPECIAL_KEYS)
        if (k.key == key) return k.scan;
    return 0;
}

// One key event as key bytes; false when it gives none (a key let go, a
// modifier alone, a character the code page lacks, which beeps).
bool decode_key(const KEY_EVENT_RECORD& key) {
    if (!key.bKeyDown) return false;
    bool shifted = key.dwControlKeyState & SHIFT_PRESSED;
    bool ctrl = key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    WCHAR ch = key.uChar.UnicodeChar;
    if (int scan = special_key_scan(key.wVirtualKeyCode, shifted)) return queue.push_key(extended_key(scan));
    if (ch == 0) {
        // Ctrl-@ (Ctrl-2, Ctrl-Space) is a special key; a bare 0 would eat the next key.
        if (!ctrl || (key.wVirtualKeyCode != VK_SPACE && key.wVirtualKeyCode != '2')) return false;
        return queue.push_key(EXT_CTRL_AT);
    }
    if (ch >= LOW_SURROGATE_FIRST && ch <= LOW_SURROGATE_LAST) return false;  // beeped with its first half
    int b = unicode_to_cp437(static_cast<char32_t>(ch));
    if (b < 0) {
        // Refused aloud: a character that vanished without a word would
        // leave a name typed other than the user thinks.
        Beep(BEEP_HZ, BEEP_MS);
        return false;
    }
    return queue.push_key(b);
}

}  // namespace

bool key_queued() { return queue.count() > 0; }
int take_key_byte() { return queue.take(); }
void forget_keys() { queue.drop(); }

bool read_available_key() {
    DWORD waiting = 0;
    while (GetNumberOfConsoleInputEvents(input, &waiting) && waiting > 0) {
        INPUT_RECORD record;
        DWORD got = 0;
        if (!ReadConsoleInputW(input, &record, 1, &got) || got == 0) return false;
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) InterlockedExchange(&size_changed, 1);
        if (record.EventType == KEY_EVENT && decode_key(record.Event.KeyEvent)) return true;
    }
    return false;
}

bool discard_keys_but_leave() {
    bool leave = false;
    while (read_available_key()) leave |= take_keys_for_leave(queue);
    return leave;
}

}  // namespace kt::windows
