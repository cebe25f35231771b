// Which entry of the record is which loaded statement: the module's
// identification, the part and the reference number, found through a hash
// table built at every attach; and the answers and examinations noted.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "record/record.h"

namespace kt {

// The record's one value: read once at start, written whole after each
// answer, so it outlives every run and screen.
RecordState candidate_record = {};

namespace {

constexpr int LOOKUP_SIZE = 2 * RECORD_MAX_ENTRIES;
static_assert(sizeof candidate_record.lookup.slots / sizeof(int32_t) == LOOKUP_SIZE);
constexpr int32_t EMPTY = -1;
constexpr uint32_t FNV_OFFSET = 2166136261u, FNV_PRIME = 16777619u;
constexpr int REFERENCE_GROUP_FACTOR = 1000;  // the group number's place in the reference

RecordState::Lookup& lookup = candidate_record.lookup;

uint32_t slot_of(int module, int part, int32_t number) {
    uint32_t h = static_cast<uint32_t>(number) * 2654435761u ^ static_cast<uint32_t>(module * 31 + part) * 40503u;
    return h & (LOOKUP_SIZE - 1);
}

int32_t find_entry(int module, int part, int32_t number) {
    const RecordState& r = candidate_record;
    for (uint32_t s = slot_of(module, part, number);; s = (s + 1) & (LOOKUP_SIZE - 1)) {
        const int32_t i = lookup.slots[s];
        if (i == EMPTY) return EMPTY;
        const RecordEntry& e = r.entries[i];
        if (e.module == module && e.part == part && e.number == number) return i;
    }
}

void add_to_lookup(int32_t index) {
    const RecordEntry& e = candidate_record.entries[index];
    uint32_t s = slot_of(e.module, e.part, e.number);
    while (lookup.slots[s] != EMPTY) s = (s + 1) & (LOOKUP_SIZE - 1);
    lookup.slots[s] = index;
}

int module_index(const char* identifier) {
    const RecordState& r = candidate_record;
    for (int m = 0; m < r.module_count; ++m)
        if (std::strcmp(r.modules[m], identifier) == 0) return m;
    return -1;
}

int32_t reference_number(const StatementRecord& s) {
    return the_module.group_table[s.part][s.group_index].group_number * REFERENCE_GROUP_FACTOR + s.statement_number;
}

// A statement whose text changed is another statement to the candidate.
void start_fresh(RecordEntry& e, int language, uint32_t digest) {
    e.answered = 0;
    e.recent = 0;
    e.recent_count = 0;
    e.last_seen = NEVER_SEEN;
    e.digest[0] = e.digest[1] = 0;
    e.digest[language] = digest;
}

// The entry seen longest ago that no loaded statement has, for a full record.
int32_t oldest_unattached() {
    RecordState& r = candidate_record;
    int32_t oldest = EMPTY;
    for (int32_t i = 0; i < r.entry_count; ++i) {
        const RecordEntry& e = r.entries[i];
        if (e.module == lookup.module_of_part[e.part]) continue;
        if (oldest == EMPTY || e.last_seen < r.entries[oldest].last_seen) oldest = i;
    }
    return oldest;
}

// A new entry for the statement at position, or EMPTY when there is no room.
int32_t new_entry(int position) {
    RecordState& r = candidate_record;
    const StatementRecord& s = statement_index[position];
    int module = lookup.module_of_part[s.part];
    if (module < 0) {
        if (r.module_count == RECORD_MAX_MODULES) return EMPTY;
        module = r.module_count++;
        std::snprintf(r.modules[module], sizeof r.modules[module], "%s", the_module.part_identifier[s.part]);
        for (int part = 0; part < 2; ++part)
            if (std::strcmp(the_module.part_identifier[part], r.modules[module]) == 0)
                lookup.module_of_part[part] = static_cast<int16_t>(module);
    }
    int32_t index = r.entry_count < RECORD_MAX_ENTRIES ? r.entry_count++ : oldest_unattached();
    if (index == EMPTY) return EMPTY;
    r.entries[index] = RecordEntry{};
    r.entries[index].module = static_cast<int16_t>(module);
    r.entries[index].part = s.part;
    r.entries[index].number = reference_number(s);
    return index;
}

}  // namespace

uint32_t text_digest(const char* text) {
    uint32_t h = FNV_OFFSET;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p)
        h = (h ^ *p) * FNV_PRIME;
    return h == 0 ? 1 : h;  // 0 stands for no digest
}

void attach_record(int language) {
    RecordState& r = candidate_record;
    lookup.language = static_cast<int16_t>(language == LANG_SV ? LANG_SV : LANG_FI);
    for (int part = 0; part < 2; ++part)
        lookup.module_of_part[part] = static_cast<int16_t>(module_index(the_module.part_identifier[part]));
    std::fill(std::begin(lookup.slots), std::end(lookup.slots), EMPTY);
    for (int32_t i = 0; i < r.entry_count; ++i)
        if (r.entries[i].module == lookup.module_of_part[r.entries[i].part]) add_to_lookup(i);
    for (int position = 0; position < the_module.statement_count; ++position) {
        const StatementRecord& s = statement_index[position];
        const int module = lookup.module_of_part[s.part];
        r.entry_of[position] = module < 0 ? EMPTY : find_entry(module, s.part, reference_number(s));
        if (r.entry_of[position] == EMPTY) continue;
        RecordEntry& e = r.entries[r.entry_of[position]];
        const uint32_t digest = text_digest(s.text);
        if (e.digest[lookup.language] != 0 && e.digest[lookup.language] != digest)
            start_fresh(e, lookup.language, digest);
    }
}

const RecordEntry* entry_at(int position) {
    if (position < 0 || position >= the_module.statement_count) return nullptr;
    const int32_t i = candidate_record.entry_of[position];
    return i == EMPTY ? nullptr : &candidate_record.entries[i];
}

void note_answer(int position, bool right, int64_t now) {
    RecordState& r = candidate_record;
    if (r.status == RECORD_OFF || position < 0 || position >= the_module.statement_count) return;
    int32_t i = r.entry_of[position];
    if (i == EMPTY) {
        i = new_entry(position);
        if (i == EMPTY) return;
        r.entry_of[position] = i;
        add_to_lookup(i);
    }
    RecordEntry& e = r.entries[i];
    if (e.answered < UINT16_MAX) ++e.answered;
    e.recent = static_cast<uint8_t>(e.recent << 1 | (right ? 1 : 0));
    if (e.recent_count < RECORD_RECENT_ANSWERS) ++e.recent_count;
    e.last_seen = now;
    e.digest[lookup.language] = text_digest(statement_index[position].text);
}

void note_exam(int64_t now, const int16_t correct[RECORD_SECTIONS], const int16_t size[RECORD_SECTIONS],
               bool passed) {
    RecordState& r = candidate_record;
    if (r.status == RECORD_OFF) return;
    if (r.exam_count == RECORD_MAX_EXAMS) {
        std::memmove(r.exams, r.exams + 1, sizeof r.exams[0] * (RECORD_MAX_EXAMS - 1));
        --r.exam_count;
    }
    ExamRecord& x = r.exams[r.exam_count++];
    x = ExamRecord{};
    const std::time_t when = static_cast<std::time_t>(now);
    const std::tm* local = std::localtime(&when);
    if (local == nullptr || std::strftime(x.date, sizeof x.date, "%Y-%m-%d %H:%M", local) == 0)
        std::snprintf(x.date, sizeof x.date, "1970-01-01 00:00");
    for (int s = 0; s < RECORD_SECTIONS; ++s) {
        x.correct[s] = correct[s];
        x.size[s] = size[s];
    }
    x.passed = passed;
}

}  // namespace kt
