// Saves that do not finish: a process killed at a random moment while it saves a large storage,
// and saves that fail because the disk is full (a file-size limit) or the directory refuses
// new files. Whatever happens, the named file must open and hold one whole version, old or
// new, and a failed save must leave the named file and its backups exactly as they were.
#include "storage/object.hpp"
#include "temp_dir.hpp"
#include "tests/sanitized.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int OBJECTS = 20;
constexpr std::uint32_t OBJECT_SIZE = 200 * 1024;
constexpr int BACKUPS = 2;
// Killed saves: the plain build spreads 200 over the phases of a save; the sanitized build,
// ten times slower, checks a sample of them for memory faults.
#ifdef VESK_TEST_SANITIZED
constexpr int TRIALS = 40;
#else
constexpr int TRIALS = 200;
#endif

std::string ObjectName(int index) {
    return "~DATA~OBJECT" + std::to_string(index);
}

// Object `index` of `version`: the version and index, then bytes that differ from those of
// every other version in every position, so a block of another version shows wherever it is.
// The size moves with the version too, so a stale size shows.
std::vector<std::uint8_t> MakeContent(std::uint32_t version, int index) {
    std::vector<std::uint8_t> bytes(OBJECT_SIZE + (version % 4) * 300);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i + (i >> 8) * 3 +
                                             static_cast<std::size_t>(index) * 37 + version * 101);
    vesk::format::Put32(bytes.data(), version);
    vesk::format::Put32(bytes.data() + 4, static_cast<std::uint32_t>(index));
    return bytes;
}

// MakeContent, kept for the few latest versions: every trial writes and checks megabytes of
// it, and a saving child inherits what its parent already made.
const std::vector<std::uint8_t>& Content(std::uint32_t version, int index) {
    static std::map<std::uint32_t, std::vector<std::vector<std::uint8_t>>> made;
    auto& objects = made[version];
    if (objects.empty()) {
        for (int i = 0; i < OBJECTS; ++i)
            objects.push_back(MakeContent(version, i));
        if (made.size() > 4)
            made.erase(made.begin()->first != version ? made.begin() : std::next(made.begin()));
    }
    return objects[static_cast<std::size_t>(index)];
}

// Replaces every object by its content in `version`.
bool WriteVersion(VSK_STORAGE& storage, std::uint32_t version) {
    storage.MakeDirectory("~DATA");
    storage.error = 0; // already there after the first version
    for (int i = 0; i < OBJECTS; ++i) {
        const std::vector<std::uint8_t>& bytes = Content(version, i);
        VSK_STORAGE_OBJECT object(&storage, ObjectName(i).c_str(), static_cast<std::uint16_t>(i),
                                  STORAGE_WRITE | STORAGE_CREATE);
        if (object.WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size())) !=
            static_cast<int>(bytes.size()))
            return false;
    }
    return storage.error == 0;
}

// The whole of a file, read in one go (the files here are megabytes, and sanitizer builds
// crawl through byte-wise stream reads); empty when it cannot be read.
std::vector<std::uint8_t> Contents(const std::string& fileName) {
    std::vector<std::uint8_t> bytes;
    const int handle = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (handle >= 0 && ::fstat(handle, &info) == 0) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(handle, bytes.data() + done, bytes.size() - done);
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
    }
    if (handle >= 0)
        ::close(handle);
    return bytes;
}

constexpr long NOT_OPEN = -1;
constexpr long DAMAGED = -2;

// The version every object of the file holds entirely; NOT_OPEN when the file does not open as a
// storage, DAMAGED when an object is missing, differs from every version or the objects disagree.
long FileVersion(const std::string& fileName) {
    VSK_STORAGE_READ_ONLY storage(fileName.c_str());
    if (storage.error)
        return NOT_OPEN;
    long version = -3;
    for (int i = 0; i < OBJECTS; ++i) {
        VSK_STORAGE_OBJECT_READ_ONLY object(&storage, ObjectName(i).c_str());
        std::vector<std::uint8_t> bytes(object.Size());
        if (object.error || bytes.size() < 8 ||
            object.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size())) !=
                static_cast<int>(bytes.size()))
            return DAMAGED;
        const std::uint32_t found = vesk::format::Get32(bytes.data());
        if ((i > 0 && found != version) || bytes != Content(found, i))
            return DAMAGED;
        version = found;
    }
    return version;
}

// FileVersion for files met again and again: a backup is a former named file, and a kept old
// version is the file checked the trial before, so a file whose bytes were checked whole once
// is known by them.
class VersionCache {
public:
    long Of(const std::string& fileName) {
        const std::vector<std::uint8_t> bytes = Contents(fileName);
        const Key key{bytes.size(),
                      std::hash<std::string_view>()(std::string_view(
                          reinterpret_cast<const char*>(bytes.data()), bytes.size()))};
        if (const auto known = versions.find(key); known != versions.end())
            return known->second;
        const long version = FileVersion(fileName);
        if (version >= 0)
            versions[key] = version;
        return version;
    }

private:
    using Key = std::pair<std::size_t, std::size_t>;
    std::map<Key, long> versions;
};

// Makes `fileName` a storage holding `version`, saved with backups rotated.
void MakeVersion(const std::string& fileName, std::uint32_t version, int flags) {
    VSK_STORAGE storage(fileName.c_str(), flags);
    ASSERT_EQ(storage.error, 0);
    ASSERT_TRUE(WriteVersion(storage, version));
    ASSERT_EQ(storage.Save(BACKUPS), 0) << storage.error;
}

std::string Backup(const std::string& fileName, int k) {
    return fileName.substr(0, fileName.rfind('.')) + ".bk" + std::to_string(k);
}

// The temporary files of saves and of working copies left in `directory`.
std::vector<std::string> Leftovers(const TempDir& directory) {
    std::vector<std::string> names;
    for (const std::string& name : directory.Names())
        if (name.rfind(".vsk-", 0) == 0)
            names.push_back(name);
    return names;
}

// ---- the killed saver

// What the saving child reports on its pipe as it gets there.
enum Phase : char { STARTED = 1, OPENED, WRITTEN, SAVED };

// One report: the phase and when the child got there, on the steady clock, which all
// processes of the machine share.
struct Message {
    Phase phase;
    std::int64_t ticks; // of std::chrono::steady_clock::duration
};

void Report(int pipe, Phase phase) {
    const Message message{phase, std::chrono::steady_clock::now().time_since_epoch().count()};
    if (::write(pipe, &message, sizeof message) != sizeof message)
        ::_exit(3);
}

// The child: opens the named file (copying it in), writes the next version and saves it.
[[noreturn]] void SaveNextVersion(const std::string& fileName, std::uint32_t version, int pipe) {
    bool ok = false;
    Report(pipe, STARTED);
    {
        VSK_STORAGE storage(fileName.c_str(), STORAGE_WRITE);
        Report(pipe, OPENED);
        ok = storage.error == 0 && WriteVersion(storage, version);
        Report(pipe, WRITTEN);
        ok = ok && storage.Save(BACKUPS) == 0;
        Report(pipe, SAVED);
    }
    ::_exit(ok ? 0 : 1);
}

// How one saving child ended: its wait status, the last phase it reported, and how long each
// phase it finished took.
struct SaverRun {
    int status = 0;
    Phase reached = STARTED;
    std::map<char, double> took; // seconds from the report before (STARTED: from the fork)
};

using Clock = std::chrono::steady_clock;

// Runs one saving child and, when `delay` is not negative, kills it `delay` seconds after it
// reports `after`.
SaverRun RunSaver(const std::string& fileName, std::uint32_t version, Phase after, double delay) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    Content(version, 0); // made here once, not in every child
    std::fflush(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        SaveNextVersion(fileName, version, fds[1]);
    }
    ::close(fds[1]);
    SaverRun run;
    Clock::time_point previous = start;
    bool pending = delay >= 0;
    // Messages are smaller than the pipe's atomic write, so each arrives whole.
    Message message;
    while (::read(fds[0], &message, sizeof message) == sizeof message) {
        const Clock::time_point when{Clock::duration(message.ticks)};
        run.took[message.phase] = std::chrono::duration<double>(when - previous).count();
        previous = when;
        run.reached = message.phase;
        if (pending && message.phase == after) {
            std::this_thread::sleep_until(when + std::chrono::duration<double>(delay));
            ::kill(child, SIGKILL);
            pending = false;
        }
    }
    ::close(fds[0]);
    ::waitpid(child, &run.status, 0);
    return run;
}

TEST(SaveCrash, KilledSaveLeavesOldOrNewVersionWhole) {
    TempDir directory;
    const std::string named = directory / "big.dat";
    std::uint32_t version = 1;
    ASSERT_NO_FATAL_FAILURE(MakeVersion(named, version, STORAGE_WRITE | STORAGE_CREATE));
    ASSERT_EQ(FileVersion(named), 1);

    // How long each phase takes here, so that the kills can be spread over each: the median
    // of the times of whole runs, and of the phases that runs finished before the one in which
    // they were to be killed (a phase cut short would make it look shorter than it is).
    std::map<char, std::vector<double>> took;
    auto note = [&took](const SaverRun& run, Phase before) {
        for (const auto& [phase, seconds] : run.took)
            if (phase <= before)
                took[phase].push_back(seconds);
    };
    auto median = [&took](Phase phase) {
        std::vector<double>& times = took[phase];
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    for (int i = 0; i < 3; ++i) {
        const SaverRun whole = RunSaver(named, ++version, STARTED, -1);
        ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0);
        ASSERT_EQ(FileVersion(named), version);
        note(whole, SAVED);
    }
    ASSERT_TRUE(Leftovers(directory).empty());

    VersionCache checked;
    std::mt19937 random(20240611);
    std::map<int, int> killedIn; // by the last phase reported before the kill; 0: not killed
    int oldKept = 0, newKept = 0, insideSave = 0, maxLeftovers = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        // A quarter of the kills while the named file is copied in, a quarter during the
        // writes, a quarter anywhere in Save, a quarter in its last fifth, where the backups
        // rotate and the new file is renamed; each may land a little after its phase.
        const Phase after[] = {STARTED, OPENED, WRITTEN, WRITTEN};
        const Phase during[] = {OPENED, WRITTEN, SAVED, SAVED};
        const double from[] = {0, 0, 0, 0.8}, to[] = {1.2, 1.2, 1.2, 1.1};
        const int pick = trial % 4;
        const double length = median(during[pick]);
        const double delay =
            std::uniform_real_distribution<>(from[pick] * length, to[pick] * length)(random);
        const SaverRun run = RunSaver(named, version + 1, after[pick], delay);
        note(run, after[pick]);
        if (WIFEXITED(run.status)) {
            ASSERT_EQ(WEXITSTATUS(run.status), 0) << "the save failed in trial " << trial;
        }
        ++killedIn[WIFSIGNALED(run.status) ? run.reached : 0];

        const long found = checked.Of(named);
        ASSERT_TRUE(found == version || found == version + 1)
            << "trial " << trial << " killed after phase " << int{run.reached} << " left version "
            << found << " where " << version << " or " << version + 1 << " was expected";
        if (found == version + 1) {
            ++newKept;
            ++version;
        } else {
            ++oldKept;
        }
        // Backups, where they exist, are whole versions, never newer than what follows them.
        long newer = found;
        for (int k = 1; k <= BACKUPS; ++k) {
            if (!std::filesystem::exists(Backup(named, k)))
                continue;
            const long backup = checked.Of(Backup(named, k));
            ASSERT_TRUE(backup >= 1 && backup <= newer)
                << "trial " << trial << ": backup " << k << " holds " << backup;
            newer = backup;
        }

        // A killed save leaves at most its working file and the new file it was writing.
        const std::vector<std::string> left = Leftovers(directory);
        ASSERT_LE(left.size(), 2u) << "trial " << trial;
        maxLeftovers = std::max(maxLeftovers, static_cast<int>(left.size()));
        for (const std::string& name : left) {
            insideSave += name.rfind(".vsk-save-", 0) == 0;
            std::filesystem::remove(directory / name);
        }
    }
    // Both outcomes and kills inside Save must have happened, or the test proved little.
    EXPECT_GT(oldKept, 0);
    EXPECT_GT(newKept, 0);
    EXPECT_GT(insideSave, 0);
    std::printf("[ SaveCrash ] phases of a run: open %.3f s, writes %.3f s, Save %.3f s\n",
                median(OPENED), median(WRITTEN), median(SAVED));
    std::printf("[ SaveCrash ] %d trials: old version kept %d, new %d; killed while opening %d, "
                "writing %d, inside Save %d (%d with its new file present), after Save %d; not "
                "killed %d; at most %d temporary files left by one kill\n",
                TRIALS, oldKept, newKept, killedIn[STARTED], killedIn[OPENED], killedIn[WRITTEN],
                insideSave, killedIn[SAVED], killedIn[0], maxLeftovers);
}

// ---- saves that fail

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Every file in the directory but the working copies (the storage's own scratch space).
Files Snapshot(const TempDir& directory) {
    Files files;
    for (const std::string& name : directory.Names())
        if (name.rfind(".vsk-work-", 0) != 0)
            files[name] = Contents(directory / name);
    return files;
}

// The names of the files that differ between two snapshots: changed, added or removed.
std::vector<std::string> Changed(const Files& before, const Files& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before)
        if (!after.count(name) || after.at(name) != bytes)
            names.push_back(name);
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            names.push_back(name);
    return names;
}

enum class Limit { NOTHING, HALF, ONE_BYTE_SHORT };

struct FailedSaveCase {
    const char* name;
    Limit limit;        // the largest file the saving process may write, against the new file
    const char* saveAs; // SaveAs onto this name instead of Save, or null
};

class SaveFailure : public testing::TestWithParam<FailedSaveCase> {};

// The child's side: open, edit, fail to save under the file-size limit, report; on the
// parent's word, lift the limit and save again, report.
[[noreturn]] void SaveUnderLimit(const std::string& named, const std::string& saveAs, Limit limit,
                                 int toParent, int fromParent) {
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
    int results[4] = {0, 0, 0, 0};
    {
        VSK_STORAGE storage(named.c_str(), STORAGE_WRITE);
        bool ok = storage.error == 0 && WriteVersion(storage, 2) && storage.Flush() == 0;
        const std::uint32_t size = storage.FileStatus()->size;
        rlimit old;
        ok = ok && ::getrlimit(RLIMIT_FSIZE, &old) == 0;
        rlimit lowered = old;
        lowered.rlim_cur = limit == Limit::NOTHING ? 0 : limit == Limit::HALF ? size / 2 : size - 1;
        ok = ok && ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        if (!ok)
            ::_exit(2);
        results[0] =
            saveAs.empty() ? storage.Save(BACKUPS) : storage.SaveAs(saveAs.c_str(), BACKUPS);
        results[1] = storage.error;
        if (::write(toParent, results, sizeof results) != sizeof results)
            ::_exit(3);
        char go;
        if (::read(fromParent, &go, 1) != 1 || ::setrlimit(RLIMIT_FSIZE, &old) != 0)
            ::_exit(4);
        storage.error = 0;
        results[2] =
            saveAs.empty() ? storage.Save(BACKUPS) : storage.SaveAs(saveAs.c_str(), BACKUPS);
        results[3] = storage.error;
    }
    ::_exit(::write(toParent, results, sizeof results) == sizeof results ? 0 : 5);
}

TEST_P(SaveFailure, LeavesFilesAsTheyWereAndCanBeRetried) {
    const FailedSaveCase& c = GetParam();
    TempDir directory;
    const std::string named = directory / "res.dat";
    ASSERT_NO_FATAL_FAILURE(MakeVersion(named, 1, STORAGE_WRITE | STORAGE_CREATE));
    WriteFileBytes(Backup(named, 1), {'o', 'n', 'e'});
    WriteFileBytes(Backup(named, 2), {'t', 'w', 'o'});
    WriteFileBytes(directory / "other.dat", {'o', 't', 'h', 'e', 'r'});
    WriteFileBytes(directory / "other.bk1", {'o', 'l', 'd', 'e', 'r'});
    const std::string target = c.saveAs ? directory / c.saveAs : named;
    const auto before = Snapshot(directory);

    int toParent[2], fromParent[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(fromParent), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(toParent[0]);
        ::close(fromParent[1]);
        SaveUnderLimit(named, c.saveAs ? target : "", c.limit, toParent[1], fromParent[0]);
    }
    ::close(toParent[1]);
    ::close(fromParent[0]);
    int first[4] = {}, second[4] = {};
    const bool reported = ::read(toParent[0], first, sizeof first) == sizeof first;
    const auto after = Snapshot(directory);
    const bool go = ::write(fromParent[1], "g", 1) == 1;
    const bool reportedAgain = ::read(toParent[0], second, sizeof second) == sizeof second;
    ::close(toParent[0]);
    ::close(fromParent[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(reported && go && reportedAgain) << "child status " << status;

    EXPECT_EQ(first[0], -1);
    EXPECT_EQ(first[1], EFBIG);
    EXPECT_EQ(Changed(before, after), std::vector<std::string>{}) << "changed by a failed save";
    // The edits survived the failure: the retry saves them.
    EXPECT_EQ(second[2], 0) << "error " << second[3];
    EXPECT_EQ(FileVersion(target), 2);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Leftovers(directory).empty());
}

INSTANTIATE_TEST_SUITE_P(
    SaveCrash, SaveFailure,
    testing::Values(FailedSaveCase{"NothingWritable", Limit::NOTHING, nullptr},
                    FailedSaveCase{"HalfWritten", Limit::HALF, nullptr},
                    FailedSaveCase{"OneByteShort", Limit::ONE_BYTE_SHORT, nullptr},
                    FailedSaveCase{"SaveAsOverExisting", Limit::HALF, "other.dat"},
                    FailedSaveCase{"SaveAsNewName", Limit::ONE_BYTE_SHORT, "new.dat"}),
    [](const testing::TestParamInfo<FailedSaveCase>& param) { return param.param.name; });

TEST(SaveCrash, DirectoryWithoutWritePermissionFailsTheSave) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    TempDir directory;
    const std::string named = directory / "res.dat";
    ASSERT_NO_FATAL_FAILURE(MakeVersion(named, 1, STORAGE_WRITE | STORAGE_CREATE));
    VSK_STORAGE storage(named.c_str(), STORAGE_WRITE);
    ASSERT_EQ(storage.error, 0);
    ASSERT_TRUE(WriteVersion(storage, 2));
    const auto before = Snapshot(directory);
    ASSERT_EQ(::chmod(directory.path.c_str(), 0555), 0);
    const int result = storage.Save(BACKUPS);
    const int error = storage.error;
    ::chmod(directory.path.c_str(), 0755);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(Changed(before, Snapshot(directory)), std::vector<std::string>{});
    EXPECT_EQ(FileVersion(named), 1);
}

} // namespace
