// The record's one file: read once at the start, written whole after every
// change. One that cannot be read is never written over: it is set aside
// under a name that says so, and a fresh record begins.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "console/texts.h"
#include "record/record.h"

namespace kt {

namespace {

constexpr int ASIDE_NAMES_TRIED = 100;
constexpr int ASIDE_NAME_SIZE = 40;

bool turned_off() {
    const char* value = std::getenv("KTENTTI_RECORD");
    return value != nullptr && (std::strcmp(value, "off") == 0 || std::strcmp(value, "OFF") == 0);
}

// record.unreadable, then record.unreadable.2 and on: the first name free.
bool set_aside(char* name) {
    for (int n = 1; n <= ASIDE_NAMES_TRIED; ++n) {
        if (n == 1) std::snprintf(name, ASIDE_NAME_SIZE, "%s", RECORD_ASIDE_NAME);
        else std::snprintf(name, ASIDE_NAME_SIZE, "%s.%d", RECORD_ASIDE_NAME, n);
        if (state_set_aside(RECORD_FILE_NAME, name) == 0) return true;
    }
    return false;
}

}  // namespace

// Counts set back rather than a fresh value assigned: the state is large.
void fresh_record(RecordStatus status) {
    RecordState& r = candidate_record;
    r.status = status;
    r.save_failed = false;
    r.module_count = 0;
    r.entry_count = 0;
    r.exam_count = 0;
    std::fill(std::begin(r.entry_of), std::end(r.entry_of), -1);
}

void open_record(char message[RECORD_MESSAGE_SIZE]) {
    message[0] = '\0';
    if (turned_off()) {
        fresh_record(RECORD_OFF);
        return;
    }
    char folder[PLATFORM_PATH_SIZE];
    state_folder_shown(folder, sizeof folder);
    fresh_record(folder[0] ? RECORD_ON : RECORD_NO_PLACE);
    const int length = state_read(RECORD_FILE_NAME, candidate_record.text, sizeof candidate_record.text);
    if (length == STATE_MISSING || (length >= 0 && parse_record(candidate_record.text, length, candidate_record))) return;
    fresh_record(RECORD_ON);
    char aside[ASIDE_NAME_SIZE];
    if (set_aside(aside)) {
        std::snprintf(message, RECORD_MESSAGE_SIZE, tr(T_RECORD_SET_ASIDE), aside);
    } else {
        // Whatever it holds stays as it is: nothing is written this time.
        candidate_record.status = RECORD_NO_PLACE;
        std::snprintf(message, RECORD_MESSAGE_SIZE, "%s", tr(T_RECORD_NOT_SET_ASIDE));
    }
}

bool save_record() {
    RecordState& r = candidate_record;
    if (r.status != RECORD_ON) return r.status == RECORD_OFF;
    const int length = format_record(r, candidate_record.text, sizeof candidate_record.text);
    r.save_failed = length < 0 || state_write(RECORD_FILE_NAME, candidate_record.text, static_cast<size_t>(length)) != 0;
    return !r.save_failed;
}

bool clear_record() {
    const RecordStatus status = candidate_record.status;
    fresh_record(status);
    return save_record();
}

}  // namespace kt
