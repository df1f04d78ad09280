// The storage engine against SQLite on the same three workloads, in one run, on one disk:
//   W1  create 100 directories of 100 objects of 300 bytes, and save;
//   W2  reopen, read every object by its (directory, name), checksum the bytes;
//   W3  reopen, overwrite 100 of the objects (one per directory), and save.
// SQLite gets one transaction per workload, prepared statements and its default durability
// (journal_mode DELETE, synchronous FULL); a storage save fsyncs the new file and its
// directory. Each figure is the best of several repetitions (wall clock, steady_clock), each
// repetition on fresh files; both sides must produce the same checksum or the run fails.
// A second table puts a save beside copying a file of the same size.
//
// Usage: bench_compare [--repetitions=N] [--profile=W1|W2|W3]. --profile runs one storage
// workload alone, for a profiler. Google Benchmark flags (from ./vesk.sh bench) are ignored.
#include "bench/workload.hpp"
#include "storage/directory.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace vesk::bench;

namespace {

// A failed step of a workload makes the whole comparison meaningless: say which and stop.
[[noreturn]] void Fail(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "bench_compare: %s: %s\n", what.c_str(), why.c_str());
    std::exit(1);
}

// Storage codes follow the rule that 0 is success, so a caller that detects a failure without a
// code must pass some non-zero value, or the run goes on.
void CheckVesk(int error, const std::string& what) {
    if (error != 0)
        Fail(what, Cat({"storage error ", std::to_string(error)}));
}

// Success differs by call, so the caller names the code it expects: SQLITE_OK for open, prepare,
// bind and exec, SQLITE_ROW for a step that must yield a row, SQLITE_DONE for one that must
// finish. Without a connection the message comes from the code alone.
void CheckSqlite(int rc, int wanted, sqlite3* db, const std::string& what) {
    if (rc != wanted)
        Fail(what, Cat({"sqlite: ", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)}));
}

// For statements whose rows, if any, are not needed. The SQL text doubles as the name of the step
// in a failure message.
void Exec(sqlite3* db, const char* sql) {
    CheckSqlite(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK, db, sql);
}

// A file that cannot be examined counts as 0 bytes instead of ending the run; the sizes are only
// printed and decide nothing.
std::uint64_t FileSize(const std::string& name) {
    struct stat info;
    return ::stat(name.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// ---- the storage engine

// One directory at a time through ChangeDirectory, objects by name: how a resource file is
// filled.
void VeskCreate(const std::string& file) {
    // Opening, filling, saving and destroying the storage all happen inside this function, so the
    // W1 time covers all of them.
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    CheckVesk(storage.error, "vesk W1 open");
    std::vector<std::uint8_t> data(OBJECT_SIZE);
    for (int d = 0; d < DIRECTORIES; ++d) {
        // The loop never steps back up between directories, so each path carries the leading "~"
        // and does not depend on the directory entered before it.
        const std::string directory = Cat({"~", DirectoryName(d)});
        storage.MakeDirectory(directory.c_str());
        storage.ChangeDirectory(directory.c_str());
        CheckVesk(storage.error, Cat({"vesk W1 directory ", directory}));
        for (int o = 0; o < OBJECTS_PER_DIRECTORY; ++o) {
            FillObject(d, o, 0, data.data(), OBJECT_SIZE);
            // The third argument is different for each object: with 100 objects per directory, d =
            // 2 and o = 5 give 2 * 100 + 5 + 1 = 206. The last is 10,000, which fits 16 bits;
            // larger workload constants must keep it below 65,536. The object is destroyed at the
            // end of each round, before the next one is opened and before Save.
            VSK_STORAGE_OBJECT object(&storage, ObjectName(o).c_str(),
                                      static_cast<std::uint16_t>(d * OBJECTS_PER_DIRECTORY + o + 1),
                                      STORAGE_WRITE | STORAGE_CREATE);
            // A short write may leave the error field at 0, which CheckVesk would let pass; -1
            // stands in so that the run stops all the same.
            if (object.WriteBytes(data.data(), 1, OBJECT_SIZE) != OBJECT_SIZE)
                CheckVesk(object.error ? object.error : -1, Cat({"vesk W1 write ", ObjectName(o)}));
        }
    }
    // The save belongs to the timed work, as COMMIT does on the SQLite side; leaving it out would
    // compare unsaved data with durable data.
    storage.Save(0);
    CheckVesk(storage.error, "vesk W1 save");
}

// Defines the record that each reader must feed to the checksum: the key, the length as 4 bytes,
// then the data. A change here must be repeated in SqliteScanAll, which builds the same record by
// hand, and must agree with ExpectedChecksum.
void ChecksumObject(Checksum& sum, const std::string& name, const std::uint8_t* data,
                    std::uint32_t length) {
    sum.Add(name.data(), name.size());
    sum.Add(&length, sizeof length);
    sum.Add(data, length);
}

// Reads one object of the current directory into `buffer` and adds it to `sum`.
void VeskReadObject(VSK_STORAGE_READ_ONLY& storage, const std::string& directory,
                    const std::string& name, std::vector<std::uint8_t>& buffer, Checksum& sum) {
    // The name is looked up in the storage's current directory, so the caller must have changed to
    // it first; `directory` serves only the messages and the checksum key.
    VSK_STORAGE_OBJECT_READ_ONLY in(&storage, name.c_str());
    CheckVesk(in.error, Cat({"vesk open ", directory, "~", name}));
    const std::uint32_t size = in.Size();
    // Tested before the buffer is resized, so that a damaged length ends the run instead of asking
    // for a huge allocation.
    if (size > vesk::format::MAX_OBJECT_SIZE)
        Fail(Cat({"vesk read ", name}), "impossible size");
    // Resizing keeps the capacity, so with objects of equal size only the first read allocates.
    buffer.resize(size);
    if (in.ReadBytes(buffer.data(), 1, static_cast<int>(size)) != static_cast<int>(size))
        CheckVesk(in.error ? in.error : -1, Cat({"vesk read ", directory, "~", name}));
    // The key is joined with "/" although storage paths use "~", because the SQLite readers build
    // it that way and the sums must agree.
    ChecksumObject(sum, Cat({directory, "/", name}), buffer.data(), size);
}

std::uint64_t VeskReadAll(const std::string& file) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    CheckVesk(storage.error, "vesk W2 open");
    Checksum sum;
    std::vector<std::uint8_t> buffer;
    for (int d = 0; d < DIRECTORIES; ++d) {
        const std::string directory = DirectoryName(d);
        // The call can report failure by its result while the error field is 0; the fallback code
        // makes sure CheckVesk still stops.
        if (storage.ChangeDirectory(Cat({"~", directory}).c_str()) != 0)
            CheckVesk(storage.error ? storage.error : VSK_ERROR_NOT_FOUND,
                      Cat({"vesk W2 ", directory}));
        for (int o = 0; o < OBJECTS_PER_DIRECTORY; ++o)
            VeskReadObject(storage, directory, ObjectName(o), buffer, sum);
    }
    return sum.value;
}

// Names found by listing, not known in advance: the root, then each directory.
std::uint64_t VeskScanAll(const std::string& file) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    CheckVesk(storage.error, "vesk scan open");
    // Collects the names at `path` as copies, so they stay valid after the listing is deleted and
    // while the caller changes directory.
    auto names = [&storage](const char* path) {
        std::vector<std::string> found;
        VSK_STORAGE_DIRECTORY* listing = storage.OpenDirectoryListing(path);
        if (!listing)
            Fail(Cat({"vesk listing ", path}), "not listed");
        // The entries "." and ".." are left out, or the caller would try to enter or read them as
        // if they were part of the workload.
        while (listing->ReadEntry())
            if (std::strcmp(listing->name, ".") != 0 && std::strcmp(listing->name, "..") != 0)
                found.emplace_back(listing->name);
        // The error field belongs to the listing, so it is saved before the delete. It is checked
        // after the loop because the end of the loop alone does not tell a complete listing from a
        // broken one.
        const int error = listing->error;
        delete listing;
        CheckVesk(error, Cat({"vesk listing ", path}));
        return found;
    };
    Checksum sum;
    std::vector<std::uint8_t> buffer;
    // The outer list is taken once, before any ChangeDirectory, and so describes the root. The
    // inner names(".") runs after the change and lists the directory just entered.
    for (const std::string& directory : names(".")) {
        if (storage.ChangeDirectory(Cat({"~", directory}).c_str()) != 0)
            CheckVesk(storage.error ? storage.error : VSK_ERROR_NOT_FOUND,
                      Cat({"vesk scan ", directory}));
        for (const std::string& name : names("."))
            VeskReadObject(storage, directory, name, buffer, sum);
    }
    return sum.value;
}

void VeskOverwrite(const std::string& file) {
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
    CheckVesk(storage.error, "vesk W3 open");
    std::vector<std::uint8_t> data(OBJECT_SIZE);
    for (int k = 0; k < OVERWRITES; ++k) {
        // `k` serves as the directory number as well as the count, which gives one object per
        // directory; OVERWRITES must therefore not exceed DIRECTORIES.
        const int o = OverwrittenObject(k);
        const std::string path = Cat({"~", DirectoryName(k), "~", ObjectName(o)});
        // The third argument is 1 here and 0 in VeskCreate, which selects different bytes.
        // ExpectedChecksum(true) accounts for them, so an overwrite that did not reach the file
        // shows up as a wrong sum.
        FillObject(k, o, 1, data.data(), OBJECT_SIZE);
        // Opened by full path, without changing directory, and without STORAGE_CREATE because W1
        // has already made the object.
        VSK_STORAGE_OBJECT object(&storage, path.c_str(), 0, STORAGE_WRITE);
        CheckVesk(object.error, Cat({"vesk W3 open ", path}));
        if (object.WriteBytes(data.data(), 1, OBJECT_SIZE) != OBJECT_SIZE)
            CheckVesk(object.error ? object.error : -1, Cat({"vesk W3 write ", path}));
    }
    storage.Save(0);
    CheckVesk(storage.error, "vesk W3 save");
}

// ---- SQLite

enum class Journal { DELETE, WAL };

// Owns a connection and its prepared statement; both are closed whatever happens.
class SqliteConnection {
public:
    SqliteConnection(const std::string& file, int openFlags) {
        // SQLite normally hands back a connection even when opening fails, so the message can come
        // from it; `db` stays null only when no memory was left for one.
        CheckSqlite(sqlite3_open_v2(file.c_str(), &db, openFlags, nullptr), SQLITE_OK, db,
                    Cat({"sqlite open ", file}));
    }
    ~SqliteConnection() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has an
        // unfinalized statement. Both calls accept null, so a connection that never prepared
        // anything is fine.
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    // A copy would finalize the same statement and close the same connection a second time.
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Call this once per connection: there is one slot for the statement, and a second call would
    // overwrite the pointer that the destructor has to finalize.
    sqlite3_stmt* Prepare(const char* sql) {
        CheckSqlite(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK, db, sql);
        return statement;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
};

// Binds without copying: both strings must outlive the statement's next step.
void BindKey(SqliteConnection& c, const std::string& directory, const std::string& name) {
    // Parameter 1 is the directory and 2 the name in each statement used with this function. A
    // statement that has been stepped must be reset before it comes here, since SQLite rejects
    // binding to a running one.
    CheckSqlite(sqlite3_bind_text(c.statement, 1, directory.c_str(),
                                  static_cast<int>(directory.size()), SQLITE_STATIC),
                SQLITE_OK, c.db, "bind dir");
    CheckSqlite(sqlite3_bind_text(c.statement, 2, name.c_str(), static_cast<int>(name.size()),
                                  SQLITE_STATIC),
                SQLITE_OK, c.db, "bind name");
}

void SqliteCreate(const std::string& file, Journal journal) {
    SqliteConnection c(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The journal mode cannot be switched to WAL inside a transaction, so this comes before BEGIN.
    // The mode is recorded in the database file, and the later read and overwrite connections need
    // not set it again.
    if (journal == Journal::WAL)
        Exec(c.db, "PRAGMA journal_mode=WAL");
    // Without an explicit transaction each of the 10,000 inserts would commit, and sync, on its
    // own.
    Exec(c.db, "BEGIN");
    Exec(c.db, "CREATE TABLE objects(dir TEXT NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL, "
               "PRIMARY KEY (dir, name))");
    c.Prepare("INSERT INTO objects(dir, name, data) VALUES (?1, ?2, ?3)");
    std::vector<std::uint8_t> data(OBJECT_SIZE);
    for (int d = 0; d < DIRECTORIES; ++d) {
        const std::string directory = DirectoryName(d);
        for (int o = 0; o < OBJECTS_PER_DIRECTORY; ++o) {
            const std::string name = ObjectName(o);
            FillObject(d, o, 0, data.data(), OBJECT_SIZE);
            BindKey(c, directory, name);
            // The blob is bound without a copy too. That holds because the step below consumes it
            // before the next round refills the buffer.
            CheckSqlite(sqlite3_bind_blob(c.statement, 3, data.data(), OBJECT_SIZE, SQLITE_STATIC),
                        SQLITE_OK, c.db, "bind data");
            CheckSqlite(sqlite3_step(c.statement), SQLITE_DONE, c.db, "insert");
            // The reset makes the statement ready for new bindings. The old ones still point at
            // this round's strings, which is harmless because the next round binds all three again
            // before it steps.
            sqlite3_reset(c.statement);
        }
    }
    // The commit makes the rows durable and so is part of the timed work. Closing the connection
    // is timed as well; in WAL mode, closing the last connection normally moves the log into the
    // database file.
    Exec(c.db, "COMMIT");
}

std::uint64_t SqliteReadAll(const std::string& file) {
    SqliteConnection c(file, SQLITE_OPEN_READONLY);
    // One read transaction around all the lookups spares SQLite from taking and releasing its lock
    // for each SELECT.
    Exec(c.db, "BEGIN");
    c.Prepare("SELECT data FROM objects WHERE dir = ?1 AND name = ?2");
    Checksum sum;
    for (int d = 0; d < DIRECTORIES; ++d) {
        const std::string directory = DirectoryName(d);
        for (int o = 0; o < OBJECTS_PER_DIRECTORY; ++o) {
            const std::string name = ObjectName(o);
            BindKey(c, directory, name);
            CheckSqlite(sqlite3_step(c.statement), SQLITE_ROW, c.db, Cat({"select ", name}));
            // The pointer belongs to the statement and is valid only until the next step or reset,
            // so the bytes are summed before the reset below.
            const void* data = sqlite3_column_blob(c.statement, 0);
            const int length = sqlite3_column_bytes(c.statement, 0);
            ChecksumObject(sum, Cat({directory, "/", name}), static_cast<const std::uint8_t*>(data),
                           static_cast<std::uint32_t>(length));
            sqlite3_reset(c.statement);
        }
    }
    Exec(c.db, "COMMIT");
    return sum.value;
}

std::uint64_t SqliteScanAll(const std::string& file) {
    SqliteConnection c(file, SQLITE_OPEN_READONLY);
    Exec(c.db, "BEGIN");
    // The ordering makes the rows arrive by directory and then by name, instead of in whatever
    // order the table is stored.
    c.Prepare("SELECT dir, name, data FROM objects ORDER BY dir, name");
    Checksum sum;
    // Declared outside the loop because its last value matters: SQLITE_DONE means that all rows
    // were read, anything else that the scan broke off.
    int rc;
    while ((rc = sqlite3_step(c.statement)) == SQLITE_ROW) {
        const std::string key =
            Cat({reinterpret_cast<const char*>(sqlite3_column_text(c.statement, 0)), "/",
                 reinterpret_cast<const char*>(sqlite3_column_text(c.statement, 1))});
        const void* data = sqlite3_column_blob(c.statement, 2);
        const int length = sqlite3_column_bytes(c.statement, 2);
        sum.Add(key.data(), key.size());
        // Narrowed to 32 bits to match ChecksumObject: a 300-byte object must add its key, 4 bytes
        // of length and 300 bytes of data here as well.
        const std::uint32_t length32 = static_cast<std::uint32_t>(length);
        sum.Add(&length32, sizeof length32);
        sum.Add(data, static_cast<std::size_t>(length));
    }
    CheckSqlite(rc, SQLITE_DONE, c.db, "scan");
    Exec(c.db, "COMMIT");
    return sum.value;
}

void SqliteOverwrite(const std::string& file) {
    SqliteConnection c(file, SQLITE_OPEN_READWRITE);
    Exec(c.db, "BEGIN");
    // The data is ?3 although it stands first in the text, so that BindKey can keep 1 and 2 for
    // the key.
    c.Prepare("UPDATE objects SET data = ?3 WHERE dir = ?1 AND name = ?2");
    std::vector<std::uint8_t> data(OBJECT_SIZE);
    for (int k = 0; k < OVERWRITES; ++k) {
        const int o = OverwrittenObject(k);
        const std::string directory = DirectoryName(k), name = ObjectName(o);
        FillObject(k, o, 1, data.data(), OBJECT_SIZE);
        BindKey(c, directory, name);
        CheckSqlite(sqlite3_bind_blob(c.statement, 3, data.data(), OBJECT_SIZE, SQLITE_STATIC),
                    SQLITE_OK, c.db, "bind data");
        CheckSqlite(sqlite3_step(c.statement), SQLITE_DONE, c.db, "update");
        // An UPDATE that matches no row still ends with SQLITE_DONE; only the change count shows
        // that the key was found.
        if (sqlite3_changes(c.db) != 1)
            Fail("sqlite W3 update", "row not found");
        sqlite3_reset(c.statement);
    }
    Exec(c.db, "COMMIT");
}

std::string SqlitePragma(const std::string& file, const char* pragma) {
    SqliteConnection c(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    c.Prepare(pragma);
    CheckSqlite(sqlite3_step(c.statement), SQLITE_ROW, c.db, pragma);
    // The text belongs to the statement, and the returned string copies it before `c` is
    // destroyed. A numeric setting such as synchronous arrives as text too, for example "2".
    return reinterpret_cast<const char*>(sqlite3_column_text(c.statement, 0));
}

// ---- timing and the table

// Best and worst of the repetitions, in milliseconds.
struct Figure {
    // The starting values lose to the first real time: after 12.0, 9.5 and 14.2 ms, best is 9.5
    // and worst 14.2. At least one Add is needed before the figure is printed.
    double best = 1e300;
    double worst = 0;
    void Add(double ms) {
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
};

// Whatever `work` destroys before it returns, such as a storage or a connection, is inside the
// measured time.
double Time(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return MillisecondsSince(start);
}

void ExpectChecksum(std::uint64_t got, std::uint64_t wanted, const std::string& what) {
    if (got != wanted) {
        // The text needs 52 characters and a terminator: two sums of 16 digits each and 20
        // characters of wording.
        char text[80];
        std::snprintf(text, sizeof text, "checksum %016llx, expected %016llx",
                      static_cast<unsigned long long>(got),
                      static_cast<unsigned long long>(wanted));
        Fail(what, text);
    }
}

void RemoveFiles(const std::string& file) {
    // The side files must go with the database: a journal or log left from an earlier repetition
    // could be taken as belonging to the new file. Removing a file that does not exist is no
    // error.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(file + suffix);
}

std::string Cell(const Figure& f) {
    char text[48];
    // Gives 19 characters while both values fit their 8 places, which suits the 21-character
    // columns of the tables.
    std::snprintf(text, sizeof text, "%8.2f (%8.2f)", f.best, f.worst);
    return text;
}

// Runs one of the storage's workloads alone, for a profiler: W1 builds the file each time,
// W2 and W3 work on one built first.
int Profile(const std::string& workload, int repetitions, const ScratchDirectory& scratch) {
    const std::string file = scratch / "profile.dat";
    const std::uint64_t expected = ExpectedChecksum(false);
    // Built outside the timer, so that W2 and W3 show only their own work. An unknown workload
    // name also passes here and is turned down in the loop.
    if (workload != "W1")
        VeskCreate(file);
    for (int r = 0; r < repetitions; ++r) {
        double ms = 0;
        if (workload == "W1")
            ms = Time([&] { VeskCreate(file); });
        else if (workload == "W2")
            ms = Time([&] { ExpectChecksum(VeskReadAll(file), expected, "W2"); });
        else if (workload == "W3")
            ms = Time([&] { VeskOverwrite(file); });
        else
            Fail(workload, "not a workload (W1, W2 or W3)");
        std::printf("%s %.2f ms\n", workload.c_str(), ms);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int repetitions = 5;
    std::string profile;
    for (int i = 1; i < argc; ++i) {
        // 14 is the length of the prefix, so the number starts right after it. Text that is no
        // number reads as 0, and max raises that and negative counts to 1, since each figure needs
        // a sample.
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
        else if (std::strncmp(argv[i], "--profile=", 10) == 0)
            profile = argv[i] + 10;
        else if (std::strncmp(argv[i], "--benchmark_", 12) != 0)
            Fail(argv[i], "unknown argument (use --repetitions=N, --profile=W1|W2|W3)");
    }
    ScratchDirectory scratch("vesk-compare-");
    if (!scratch.Ok())
        Fail("scratch directory", std::strerror(errno));
    if (!profile.empty())
        return Profile(profile, repetitions, scratch);

    // The defaults are read from a throwaway database, so the files being measured are not touched
    // before their first timing.
    const std::string probe = scratch / "probe.db";
    const std::string journalMode = SqlitePragma(probe, "PRAGMA journal_mode");
    const std::string synchronous = SqlitePragma(probe, "PRAGMA synchronous");
    RemoveFiles(probe);

    // Both sums are worked out before any timing starts and serve all three sides: one for the
    // files as W1 leaves them, the other after W3.
    const std::uint64_t expectedRead = ExpectedChecksum(false);
    const std::uint64_t expectedAfter = ExpectedChecksum(true);
    const std::string vesk = scratch / "compare.dat";
    const std::string sqlite = scratch / "compare.db";
    const std::string wal = scratch / "compare-wal.db";

    // ROWS comes last and so equals the number of rows; it sizes the arrays. The order here is the
    // order of printing and must match `labels`, although the scan runs before W3.
    enum { W1, W2, W3, W2_SCAN, ROWS };
    Figure veskTimes[ROWS], sqliteTimes[ROWS], walTimes[ROWS];
    std::uint64_t veskBytes = 0, sqliteBytes = 0;
    for (int r = 0; r < repetitions; ++r) {
        // The sides take turns inside each repetition, so that a burst of load elsewhere on
        // the machine hits all of them alike.
        std::filesystem::remove(vesk);
        RemoveFiles(sqlite);
        RemoveFiles(wal);
        // W1 builds the files that the rest of the repetition works on. The reads must come before
        // W3, because they are checked against the contents from before the overwrite.
        veskTimes[W1].Add(Time([&] { VeskCreate(vesk); }));
        sqliteTimes[W1].Add(Time([&] { SqliteCreate(sqlite, Journal::DELETE); }));
        walTimes[W1].Add(Time([&] { SqliteCreate(wal, Journal::WAL); }));
        // Taken between W1 and W3, so the printed sizes are those of freshly created files.
        veskBytes = FileSize(vesk);
        sqliteBytes = FileSize(sqlite);

        // The timed lambdas only store their sums; comparing happens after all six reads. The
        // order of the indices must match `readers`, which names the side in a failure.
        std::uint64_t sums[6] = {};
        veskTimes[W2].Add(Time([&] { sums[0] = VeskReadAll(vesk); }));
        sqliteTimes[W2].Add(Time([&] { sums[1] = SqliteReadAll(sqlite); }));
        walTimes[W2].Add(Time([&] { sums[2] = SqliteReadAll(wal); }));
        veskTimes[W2_SCAN].Add(Time([&] { sums[3] = VeskScanAll(vesk); }));
        sqliteTimes[W2_SCAN].Add(Time([&] { sums[4] = SqliteScanAll(sqlite); }));
        walTimes[W2_SCAN].Add(Time([&] { sums[5] = SqliteScanAll(wal); }));
        const char* readers[] = {"vesk W2",   "sqlite W2",   "sqlite WAL W2",
                                 "vesk scan", "sqlite scan", "sqlite WAL scan"};
        for (int i = 0; i < 6; ++i)
            ExpectChecksum(sums[i], expectedRead, readers[i]);

        veskTimes[W3].Add(Time([&] { VeskOverwrite(vesk); }));
        sqliteTimes[W3].Add(Time([&] { SqliteOverwrite(sqlite); }));
        walTimes[W3].Add(Time([&] { SqliteOverwrite(wal); }));
        // Each file is opened again and read in full, untimed, to prove that the overwrites were
        // saved and that the other objects kept their bytes.
        ExpectChecksum(VeskReadAll(vesk), expectedAfter, "vesk after W3");
        ExpectChecksum(SqliteReadAll(sqlite), expectedAfter, "sqlite after W3");
        ExpectChecksum(SqliteReadAll(wal), expectedAfter, "sqlite WAL after W3");
    }

    // A save of the W1 file against copying a file of the same size, both made durable.
    Figure save, copyFsync, copyPlain;
    {
        // The storage is opened once, outside the timer, on the file left by the last repetition,
        // so the save figure covers Save alone.
        VSK_STORAGE storage(vesk.c_str(), STORAGE_WRITE);
        CheckVesk(storage.error, "vesk save-vs-copy open");
        const std::string target = scratch / "copy.dat";
        for (int r = 0; r < repetitions; ++r) {
            save.Add(Time([&] { storage.Save(0); }));
            CheckVesk(storage.error, "vesk save");
            copyFsync.Add(
                Time([&] { CheckVesk(CopyFile(vesk, target, Durability::FSYNC), "copy"); }));
            // The same copy without fsync shows how much of the durable copy's time is spent
            // waiting for the disk.
            copyPlain.Add(
                Time([&] { CheckVesk(CopyFile(vesk, target, Durability::PLAIN), "copy"); }));
        }
    }

    std::printf(
        "Storage against SQLite %s: %d directories x %d objects x %d bytes, %d overwrites\n",
        sqlite3_libversion(), DIRECTORIES, OBJECTS_PER_DIRECTORY, OBJECT_SIZE, OVERWRITES);
    std::printf("SQLite defaults here: journal_mode=%s synchronous=%s (2 = FULL); one transaction "
                "per workload, prepared statements.\n",
                journalMode.c_str(), synchronous.c_str());
    std::printf("Best of %d repetitions in ms (worst in brackets); files in %s; sizes: "
                "storage %llu bytes, SQLite %llu bytes.\n",
                repetitions, scratch.path.c_str(), static_cast<unsigned long long>(veskBytes),
                static_cast<unsigned long long>(sqliteBytes));
    std::printf("Checksums equal on both sides (W2 %016llx, after W3 %016llx).\n\n",
                static_cast<unsigned long long>(expectedRead),
                static_cast<unsigned long long>(expectedAfter));
    // These widths must stay equal to those of the row format below, or the headings drift away
    // from their columns.
    std::printf("%-34s %21s %21s %11s %21s\n", "workload", "Vesk ms", "SQLite ms", "Vesk/SQLite",
                "SQLite WAL ms");
    const char* labels[ROWS] = {"W1 create 10,000 objects + save", "W2 reopen + read all by key",
                                "W3 overwrite 100 + save", "(context) W2 by listing / scan"};
    // The ratio divides the best times: 10 ms against 20 ms prints 0.50, so a value below 1 means
    // the storage was faster. The WAL column is left out of it.
    for (int row = 0; row < ROWS; ++row)
        std::printf("%-34s %21s %21s %11.2f %21s\n", labels[row], Cell(veskTimes[row]).c_str(),
                    Cell(sqliteTimes[row]).c_str(), veskTimes[row].best / sqliteTimes[row].best,
                    Cell(walTimes[row]).c_str());
    std::printf("\nSave of the W1 file (%llu bytes) against a copy of it (read/write 64 KiB):\n",
                static_cast<unsigned long long>(veskBytes));
    std::printf("%-34s %21s\n", "Save(0) (copy + fsync + rename)", Cell(save).c_str());
    std::printf("%-34s %21s\n", "copy + fsync + rename", Cell(copyFsync).c_str());
    std::printf("%-34s %21s\n", "copy, no fsync (context)", Cell(copyPlain).c_str());
    // A value near 1 means that a save costs about as much as a durable copy of the whole file.
    std::printf("%-34s %21.2f\n", "Save / copy + fsync", save.best / copyFsync.best);
    return 0;
}
