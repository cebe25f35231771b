// The record's file as it may come back from the disk: any bytes. A text
// is a record or it is not; one that is must read back the same after it
// is written again, and nothing it holds may point outside the record.
#include <cstdint>
#include <cstring>

#include "record/record.h"

namespace kt::fuzz {
namespace {

RecordState first, second;
char written[RECORD_FILE_MAX];

void check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace
}  // namespace kt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt;
    using namespace kt::fuzz;
    if (size > static_cast<size_t>(RECORD_FILE_MAX)) return 0;
    if (!parse_record(reinterpret_cast<const char*>(data), static_cast<int>(size), first)) return 0;
    for (int i = 0; i < first.entry_count; ++i) {
        const RecordEntry& e = first.entries[i];
        check(e.module >= 0 && e.module < first.module_count && e.part >= 0 && e.part <= 1);
        check(e.recent_count <= RECORD_RECENT_ANSWERS);
    }
    const int length = format_record(first, written, sizeof written);
    check(length >= 0);
    check(parse_record(written, length, second));
    check(second.entry_count == first.entry_count && second.module_count == first.module_count &&
          second.exam_count == first.exam_count);
    static char again[RECORD_FILE_MAX];
    check(format_record(second, again, sizeof again) == length && std::memcmp(again, written, length) == 0);
    return 0;
}
