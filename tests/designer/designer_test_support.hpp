// What the designer tests share: a scratch directory, whole-file reads, builders that put the
// code-generation objects into a storage by hand (as a store, or a hostile file, leaves them),
// and running a program (the tool, a compiler) with its output captured.
#pragma once

#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The designer keeps its preferences and recent files in XDG_CONFIG_HOME: the designer tests,
// and every designer they start, use a folder of the build tree instead of the person's own.
inline const bool designerTestConfigHome = [] {
    std::filesystem::create_directories(VESK_TEST_CONFIG_HOME);
    return setenv("XDG_CONFIG_HOME", VESK_TEST_CONFIG_HOME, 1) == 0;
}();

class DesignerTempDir {
public:
    DesignerTempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vesk-designer-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~DesignerTempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    DesignerTempDir(const DesignerTempDir&) = delete;
    DesignerTempDir& operator=(const DesignerTempDir&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

inline std::string ReadWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in `directory`, "." and ".." left out, sorted.
inline std::vector<std::string> FilesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes every directory on the way to `path` (a "~" path of an object) that is missing.
inline void MakeParents(VSK_STORAGE& storage, const std::string& path) {
    for (std::size_t cut = path.find('~', 1); cut != std::string::npos;
         cut = path.find('~', cut + 1)) {
        storage.MakeDirectory(path.substr(0, cut).c_str());
        storage.error = 0;
    }
}

// Object `path` holding `strings` each as a stored string (an empty one ends a list only when
// the caller puts it there).
inline void PutStrings(VSK_STORAGE& storage, const std::string& path,
                       const std::vector<std::string>& strings) {
    MakeParents(storage, path);
    VSK_STORAGE_OBJECT stream(&storage, path.c_str(), 0, STORAGE_WRITE | STORAGE_CREATE);
    for (const std::string& text : strings)
        stream.WriteString(text.c_str());
}

// One window's "~UI_CPP" objects as a store writes them (each list with its empty end).
inline void PutWindowCode(VSK_STORAGE& storage, const std::string& window,
                          std::vector<std::string> users, std::vector<std::string> compares,
                          std::initializer_list<std::int16_t> classes) {
    users.push_back("");
    compares.push_back("");
    PutStrings(storage, "~UI_CPP~" + window + "~USER_FUNCTION", users);
    PutStrings(storage, "~UI_CPP~" + window + "~COMPARE_FUNCTION", compares);
    std::vector<std::int16_t> numbers(classes);
    MakeParents(storage, "~UI_CPP~" + window + "~OBJECTID");
    VSK_STORAGE_OBJECT stream(&storage, ("~UI_CPP~" + window + "~OBJECTID").c_str(), 0,
                              STORAGE_WRITE | STORAGE_CREATE);
    for (std::int16_t number : numbers)
        stream.WriteInt16(number);
    stream.WriteInt16(0);
}

// The bytes of object `path`; empty when it cannot be opened.
inline std::vector<std::uint8_t> ObjectBytes(VSK_STORAGE_READ_ONLY& storage,
                                             const std::string& path) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
    storage.error = 0;
    std::vector<std::uint8_t> bytes(stream.error ? 0 : stream.Size());
    if (!bytes.empty())
        stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    return bytes;
}

// A storage that lives in memory only.
struct MemoryStorage : VSK_STORAGE {
    MemoryStorage()
        : VSK_STORAGE(nullptr,
                      STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY) {}
};

// What a program run by RunProgram did.
struct RunResult {
    int status = -1; // the exit status; -1 when it could not run or was killed
    std::string out;
    std::string err;
};

// Runs `words` (the program first, searched along PATH when it has no '/') with no standard
// input, in `directory` (empty: the current one); its standard streams go to files in
// `scratch`, a directory of the caller's.
inline RunResult RunProgramIn(const std::string& directory, const std::vector<std::string>& words,
                              const std::string& scratch) {
    const std::string outName = scratch + "/stdout", errName = scratch + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> copies(words);
    std::vector<char*> argv;
    for (std::string& word : copies)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    RunResult result;
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = "cannot run " + words[0];
        return result;
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadWholeFile(outName);
    result.err = ReadWholeFile(errName);
    std::filesystem::remove(outName);
    std::filesystem::remove(errName);
    return result;
}

inline RunResult RunProgram(const std::vector<std::string>& words, const std::string& scratch) {
    return RunProgramIn("", words, scratch);
}

// The lines of a file, empty ones left out (the argument files CMake writes for the tests).
inline std::vector<std::string> LinesOf(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(name);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}
