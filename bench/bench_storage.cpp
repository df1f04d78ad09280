// Google Benchmark cases for the storage engine's hot paths: object writes and reads of
// several sizes, name lookup in directories of N entries, creating and saving a small file,
// and a save of a large file beside copying a file of the same size (both fsync'd, and a
// plain copy for context). Files live in a scratch directory under TMPDIR; each case builds
// what it needs before its timed loop.
#include "bench/workload.hpp"
#include "storage/directory.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace vesk::bench;

namespace {

ScratchDirectory& Scratch() {
    static ScratchDirectory scratch("vesk-bench-");
    return scratch;
}

std::vector<std::uint8_t> Bytes(int size) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    FillObject(0, 0, 0, data.data(), size);
    return data;
}

// Writes `data` as `path` into a storage; false (and the benchmark skipped) on failure.
bool WriteObject(benchmark::State& state, VSK_STORAGE& storage, const char* path,
                 const std::vector<std::uint8_t>& data) {
    VSK_STORAGE_OBJECT object(&storage, path, 1, STORAGE_WRITE | STORAGE_CREATE);
    const int size = static_cast<int>(data.size());
    if (object.WriteBytes(data.data(), 1, size) != size) {
        state.SkipWithError("object write failed");
        return false;
    }
    return true;
}

// A saved storage file holding one object "~OBJ" of `size` bytes.
std::string MakeFileWithObject(benchmark::State& state, int size) {
    const std::string file = Scratch() / Cat({"object-", std::to_string(size), ".dat"});
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (storage.error || !WriteObject(state, storage, "~OBJ", Bytes(size)) || storage.Save(0) != 0)
        state.SkipWithError("could not build the storage file");
    return file;
}

// ---- objects

// Replaces one object with `size` new bytes: the blocks freed by the old object are reused.
void BM_ObjectWrite(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> data = Bytes(size);
    VSK_STORAGE storage((Scratch() / "write.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (storage.error)
        state.SkipWithError("could not create the storage");
    for (auto _ : state)
        if (!WriteObject(state, storage, "~OBJ", data))
            break;
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ObjectWrite)->Arg(64)->Arg(300)->Arg(4096)->Arg(65536)->Arg(1 << 20);

// Opens the object and reads all of it, from a file just saved (so in the page cache).
void BM_ObjectRead(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::string file = MakeFileWithObject(state, size);
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        state.SkipWithError("could not open the storage");
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
    for (auto _ : state) {
        VSK_STORAGE_OBJECT_READ_ONLY object(&storage, "~OBJ");
        if (object.ReadBytes(buffer.data(), 1, size) != size) {
            state.SkipWithError("object read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ObjectRead)->Arg(64)->Arg(300)->Arg(4096)->Arg(65536)->Arg(1 << 20);

// ---- directories

// Opens every object of a directory of N entries by name in turn (the current directory), so
// each open pays a lookup at an average depth of N/2.
void BM_DirectoryLookup(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const std::string file = Scratch() / Cat({"lookup-", std::to_string(entries), ".dat"});
    std::vector<std::string> names;
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        storage.MakeDirectory("~DIR");
        storage.ChangeDirectory("~DIR");
        const std::vector<std::uint8_t> data = Bytes(16);
        for (int i = 0; i < entries; ++i) {
            names.push_back(Cat({"OBJECT", std::to_string(i)}));
            if (!WriteObject(state, storage, names.back().c_str(), data))
                return;
        }
        if (storage.Save(0) != 0) {
            state.SkipWithError("could not save the storage");
            return;
        }
    }
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error || storage.ChangeDirectory("~DIR") != 0) {
        state.SkipWithError("could not open the directory");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        VSK_STORAGE_OBJECT_READ_ONLY object(&storage, names[next].c_str());
        if (object.error) {
            state.SkipWithError("lookup failed");
            break;
        }
        next = (next + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectoryLookup)->Arg(10)->Arg(100)->Arg(1000);

// ---- files

// Creates a file with N objects of 300 bytes and saves it: a small resource file's whole life.
void BM_CreateSaveSmallFile(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::string file = Scratch() / "small.dat";
    const std::vector<std::uint8_t> data = Bytes(OBJECT_SIZE);
    for (auto _ : state) {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        for (int i = 0; i < objects && !storage.error; ++i)
            if (!WriteObject(state, storage, Cat({"~", ObjectName(i)}).c_str(), data))
                break;
        if (storage.Save(0) != 0) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_CreateSaveSmallFile)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Save of a storage whose file is about N bytes, against copying that same file with the same
// durability (fsync of the data and the directory) and without it.
void BM_SaveLarge(benchmark::State& state) {
    const std::string file = MakeFileWithObject(state, static_cast<int>(state.range(0)));
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
    if (storage.error)
        state.SkipWithError("could not open the storage");
    for (auto _ : state)
        if (storage.Save(0) != 0) {
            state.SkipWithError("save failed");
            break;
        }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void CopyBenchmark(benchmark::State& state, Durability durability) {
    const std::string file = MakeFileWithObject(state, static_cast<int>(state.range(0)));
    const std::string target = Scratch() / "copy.dat";
    for (auto _ : state)
        if (CopyFile(file, target, durability) != 0) {
            state.SkipWithError("copy failed");
            break;
        }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void BM_CopyFsync(benchmark::State& state) {
    CopyBenchmark(state, Durability::FSYNC);
}
void BM_CopyPlain(benchmark::State& state) {
    CopyBenchmark(state, Durability::PLAIN);
}

BENCHMARK(BM_SaveLarge)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFsync)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPlain)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
