// The SQLite key-value store as the game uses it: every write followed by a flush, and reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/system/SqliteKeyValueStore.h"

using namespace platform;

namespace {

// A store file in a fresh temporary folder (TMPDIR decides the disk), removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvara-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        store_ = std::make_unique<SqliteKeyValueStore>(folder_ + "/" + SqliteKeyValueStore::kDefaultFileName);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    SqliteKeyValueStore& operator*() { return *store_; }
    SqliteKeyValueStore* operator->() { return store_.get(); }

private:
    std::string folder_;
    std::unique_ptr<SqliteKeyValueStore> store_;
};

}  // namespace

// 10 000 writes, each flushed; the argument is the value size (a setting, and a score text).
static void BM_StoreWriteThenFlush(benchmark::State& state) {
    BenchStore store;
    if (!store->isPersistent()) state.SkipWithError("no store file");
    const std::string value(size_t(state.range(0)), 'v');
    int i = 0;
    for (auto _ : state) {
        store->setStringForKey("key" + std::to_string(i++ % 64), value);
        store->flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWriteThenFlush)->Arg(16)->Arg(32 * 1024)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// 10 000 reads of keys among 64 stored ones.
static void BM_StoreRead(benchmark::State& state) {
    BenchStore store;
    for (int k = 0; k < 64; ++k) store->setStringForKey("key" + std::to_string(k), std::string(size_t(state.range(0)), 'v'));
    store->flush();
    int i = 0;
    size_t bytes = 0;
    for (auto _ : state) bytes += store->getStringForKey("key" + std::to_string(i++ % 64)).size();
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreRead)->Arg(16)->Arg(32 * 1024)->Iterations(10000)->Unit(benchmark::kMicrosecond);
