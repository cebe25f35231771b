// The record closed and empty, as before open_record: what a test renews
// when it uses the record (fresh_state.h does it for the whole program).
#pragma once

#include "record/record.h"

namespace kt {

inline void reset_record() { fresh_record(RECORD_OFF); }

}  // namespace kt
