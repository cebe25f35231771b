// The record closed and empty, as before open_record: what a test renews
// when it uses the record (fresh_state.h does it for the whole program).
#pragma once

#include "record/record.h"

namespace kt {

inline void reset_record() {
    RecordState& r = candidate_record;
    r.status = RECORD_OFF;
    r.save_failed = false;
    r.module_count = 0;
    r.entry_count = 0;
    r.exam_count = 0;
    for (int32_t& entry : r.entry_of) entry = -1;
}

}  // namespace kt
