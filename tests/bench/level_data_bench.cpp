// Loading a full level file, and the settings saves of one high-score update.
#include <benchmark/benchmark.h>

#include "level_data/archive.h"
#include "level_data/level_file.h"
#include "persistence/high_scores.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

// 53 levels of two bombers with three colours, six pegs, two shields and a splitter each.
std::string FullLevelFileBytes() {
    // The file is initialised before any level is added to it; the levels then get their fields,
    // bombers and parts from the counts below.
    cLevelFile file;
    file.Init();
    for (int n = 1; n <= 53; ++n) {
        auto level = file.Levels().Add("Level" + std::to_string(n));
        // Every field of level n first holds the number n (level 7 holds 7 throughout), and then
        // UniqueID is overwritten with the string form, "Level7".
        for (const auto& f : level->Fields()) f.item->SetValue(Variant::Long(n));
        level->Fields().Item("UniqueID")->SetValue(Variant::String("Level" + std::to_string(n)));
        for (int b = 1; b <= 2; ++b) {
            auto bomber = level->Bombers().Add("B" + std::to_string(b));
            for (int c = 1; c <= 3; ++c) bomber->Colors().Add("C" + std::to_string(c));
        }
        for (int p = 1; p <= 6; ++p) level->Pegs().Add("P" + std::to_string(p));
        for (int h = 1; h <= 2; ++h) level->Shields().Add("H" + std::to_string(h));
        level->Splitters().Add("S1");
    }
    std::string bytes;
    // The serialized file goes through the archive into a byte string, which the load benchmark
    // writes to disk once.
    clsArchive().WriteToBuffer(file.Serialize(), bytes);
    return bytes;
}

void BM_LoadFullLevelFile(benchmark::State& state) {
    test::TempDir dir;
    test::WriteBytes(dir.File(kLevelFileName), FullLevelFileBytes());
    cLevelFile file;
    // Each iteration loads the same file on disk into the same cLevelFile; DoNotOptimize keeps the
    // result of InitLevelFile so the call is not dropped.
    for (auto _ : state) benchmark::DoNotOptimize(InitLevelFile(dir.Path().string(), file));
    // The label gives the level count after the last load, so a run that read nothing shows at a
    // glance.
    state.SetLabel(std::to_string(file.Levels().Count()) + " levels");
}
BENCHMARK(BM_LoadFullLevelFile)->Unit(benchmark::kMillisecond);

void BM_HighScoreUpdate(benchmark::State& state) {
    test::TempDir dir;
    cDataFileManager store;
    store.Init(dir.File(kDataFileName));
    // Twenty players with three keys each put 60 settings in the store before timing, so each
    // whole-file write has that much to rewrite.
    for (int p = 0; p < 20; ++p)
        for (const char* key : {"LevelGroup", "SavedGameLevel", "SavedGameScore"})
            store.SaveSetting("Player" + std::to_string(p), key, Variant::Long(p));
    int32_t score = 1000000;
    for (auto _ : state) {
        // The score is pre-incremented from 1000000, so each game scores 1000001, 1000002 and so
        // on, always above the last.
        HighScoreGame game{1, ++score, 12, "Ann", false};
        HighScore_Check(store, game, 45000);  // enters the table: one whole-file write
    }
}
BENCHMARK(BM_HighScoreUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelbrin
