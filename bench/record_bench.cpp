// The candidate's record of 3,000 statements: written whole (formatted,
// written beside its name and renamed), read back (read, parsed and
// attached to the loaded module), and the practice run's choice of 20.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "max_module.h"
#include "record/record.h"
#include "support/environment.h"
#include "support/fresh_record.h"
#include "support/module_fixture.h"

namespace kt::bench {
namespace {

constexpr int64_t DAY = 24 * 60 * 60;

// A module of 3,000 statements, every one answered a few times, in a
// record kept in a folder of the benchmark's own.
class RecordOf3000 {
public:
    // Works on the process-wide module, record and environment, so only one of these may live at a
    // time. The module is loaded before the record is attached and the answers are noted.
    RecordOf3000() : folder_(make_folder()) {
        test::set_variable("XDG_STATE_HOME", folder_.c_str());
        test::set_variable("LOCALAPPDATA", folder_.c_str());
        test::set_variable("KTENTTI_RECORD", nullptr);
        std::vector<test::FixtureGroup> groups;
        // Both parts get this same list of groups; together they must fill MAX_STATEMENTS, or ok_
        // stays false.
        for (int g = 1; g <= MAX_MODULE_GROUPS; ++g) groups.push_back({g, MAX_MODULE_PER_GROUP});
        test::clear_fixture_module();
        test::load_fixture_part(PART_REGULATIONS, groups);
        test::load_fixture_part(PART_TRAFFIC, groups);
        char message[RECORD_MESSAGE_SIZE];
        open_record(message);
        attach_record(LANG_FI);
        // One to five answers for each statement, on days 0 to 93, with every third value of i + t
        // noted as false. Statement 4 gets five, on days 4 to 8, and only the one on day 6 is
        // false.
        for (int i = 0; i < the_module.statement_count; ++i)
            for (int t = 0; t < 1 + i % 5; ++t) note_answer(i, (i + t) % 3 != 0, (i % 90 + t) * DAY);
        // Saved only when every statement has an entry; this also leaves the file that
        // BM_RecordRead reads.
        ok_ = candidate_record.entry_count == MAX_STATEMENTS && save_record();
    }
    ~RecordOf3000() {
        test::set_variable("KTENTTI_RECORD", "off");
        reset_record();
        test::clear_fixture_module();
        remove_folder(folder_);
    }
    bool ok() const { return ok_; }

private:
    std::string folder_;
    bool ok_ = false;
};

void BM_RecordWrite(benchmark::State& state) {
    RecordOf3000 record;
    if (!record.ok()) return state.SkipWithError("the record could not be made");
    for (auto _ : state)
        if (!save_record()) return state.SkipWithError("the record was not written");
}

// Formats into the record's own text buffer, overwritten at each turn, with no file touched: set
// beside BM_RecordWrite it shows what the file work adds.
void BM_RecordFormat(benchmark::State& state) {
    RecordOf3000 record;
    if (!record.ok()) return state.SkipWithError("the record could not be made");
    for (auto _ : state)
        benchmark::DoNotOptimize(format_record(candidate_record, candidate_record.text, RECORD_FILE_MAX));
}

void BM_RecordRead(benchmark::State& state) {
    RecordOf3000 record;
    if (!record.ok()) return state.SkipWithError("the record could not be made");
    char message[RECORD_MESSAGE_SIZE];
    for (auto _ : state) {
        open_record(message);
        attach_record(LANG_FI);
    }
    // Tested once after the loop, so the test is not in the time. A full count with an empty
    // message is what passes.
    if (candidate_record.entry_count != MAX_STATEMENTS || message[0] != '\0')
        state.SkipWithError("the record did not read back whole");
}

void BM_PracticeChoice(benchmark::State& state) {
    RecordOf3000 record;
    if (!record.ok()) return state.SkipWithError("the record could not be made");
    // The choice is made from every index of the module, and chosen has room for exactly the 20
    // asked for.
    std::vector<int16_t> all(MAX_STATEMENTS), chosen(20);
    for (int i = 0; i < MAX_STATEMENTS; ++i) all[i] = static_cast<int16_t>(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(choose_for_practice(all.data(), MAX_STATEMENTS, 20, chosen.data()));
}

}  // namespace

// No iteration count is fixed, so the library may call each function several times to find one;
// the record is then built anew each time, outside the timed loop.
BENCHMARK(BM_RecordWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PracticeChoice)->Unit(benchmark::kMicrosecond);

}  // namespace kt::bench
