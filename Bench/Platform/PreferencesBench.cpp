// A durable preference write through Preferences against the floor it is built on: a bare prepared
// INSERT OR REPLACE into the same kind of table with the same pragmas (WAL, synchronous=FULL), in the same run.
// Both pay one WAL fsync per write, so the ratio shows what the wrapper adds. The budget is well under 1 ms.
//
// The folder is LUMORA_BENCH_DIR if set, else the temp folder. On tmpfs an fsync costs nothing, so run it on
// the disk the app would use to see the real durable cost.
#include "Bench/Support/RatioReporter.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Preferences.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kKeyCount = 64;
constexpr long kTmpfsMagic = 0x01021994;

std::filesystem::path g_folder;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeyCount; ++i) keys.push_back("Game" + std::to_string(i) + "HighScore");
    return keys;
}

void PreferencesSetInt(benchmark::State& state) {
    std::string path = (g_folder / "prefs.db").string();
    Engine::Preferences prefs;
    if (!prefs.Open(path)) {
        state.SkipWithError("cannot open the preferences store");
        return;
    }
    std::vector<std::string> keys = Keys();
    int i = 0;
    for (auto _ : state) {
        prefs.SetInt(keys[i % kKeyCount], i);
        ++i;
    }
    if (prefs.GetInt(keys[(i - 1) % kKeyCount], -1) != i - 1) state.SkipWithError("value not stored");
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BareSqliteUpsert(benchmark::State& state) {
    std::string path = (g_folder / "bare.db").string();
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK &&
              Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=FULL") &&
              Exec(db,
                   "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                   "value) WITHOUT ROWID") &&
              sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO preferences(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                 SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK;
    if (!ok) {
        state.SkipWithError(db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        return;
    }
    std::vector<std::string> keys = Keys();
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i % kKeyCount];
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, i);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(upsert);
        ++i;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

// fsync times on a shared disk drift by tens of percent between runs, so each side is repeated and the
// medians are compared.
BENCHMARK(PreferencesSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BareSqliteUpsert)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Engine::Log::SetConsoleLevel(Engine::LogType::Warning);

    const char* chosen = std::getenv("LUMORA_BENCH_DIR");
    std::filesystem::path base =
        chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
    g_folder = base / ("lumora-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_folder);
    struct statfs fs {};
    bool tmpfs = ::statfs(g_folder.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == kTmpfsMagic;
    std::printf("folder: %s%s\n", g_folder.c_str(), tmpfs ? " (tmpfs: fsync is free here)" : "");

    RatioReporter reporter(1e6);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto prefs = reporter.Times.find("PreferencesSetInt");
    auto bare = reporter.Times.find("BareSqliteUpsert");
    if (prefs != reporter.Times.end() && bare != reporter.Times.end() && bare->second > 0) {
        std::printf("durable SetInt: %.1f us per write; bare SQLite upsert: %.1f us; ratio %.2f (budget: < 1000 us)\n",
                    prefs->second, bare->second, prefs->second / bare->second);
    }
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
    return 0;
}
