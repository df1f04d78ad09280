// What the tests of character maps, message tables, locales and decorations share: scratch
// directories, storage files written from byte records, a scope that lends the process its
// international file, a way to run the whole start-up in a child process so that the
// process-wide state of the other tests in this executable is never disturbed, and the German
// POSIX locale, generated when the machine lacks it.
#pragma once

#include "intl/decoration.hpp"
#include "intl/international.hpp"
#include "intl/language.hpp"
#include "intl/locale.hpp"
#include "intl/map_chars.hpp"
#include "storage/object.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <locale.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vesk::intltest {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vesk-intl-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

using Bytes = std::vector<std::uint8_t>;

// A record assembled field by field in the encoding of object streams (little-endian, strings
// with a 16-bit length): the expected bytes of a test, written without our stream code.
class Record {
public:
    Record& U8(unsigned value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Record& U16(unsigned value) { return U8(value & 0xFF).U8((value >> 8) & 0xFF); }
    Record& I16(int value) { return U16(static_cast<unsigned>(value) & 0xFFFF); }
    Record& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
    Record& Str(const std::string& text) {
        U16(static_cast<unsigned>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Record& Raw(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    Bytes bytes;
};

// Makes every directory of a "~A~B" path that is missing and enters it.
inline void EnterPath(VSK_STORAGE& storage, const std::string& path) {
    ASSERT_EQ(storage.ChangeDirectory("~"), 0);
    std::size_t start = 1;
    while (start < path.size()) {
        std::size_t end = path.find('~', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (storage.ChangeDirectory(part.c_str()) != 0) {
            storage.error = 0;
            ASSERT_EQ(storage.MakeDirectory(part.c_str()), 0) << part;
            ASSERT_EQ(storage.ChangeDirectory(part.c_str()), 0) << part;
        }
        start = end + 1;
    }
}

// Writes `bytes` as object `name` in directory `path` ("~A~B").
inline void PutObject(VSK_STORAGE& storage, const std::string& path, const char* name,
                      const Bytes& bytes, std::uint16_t objectID = 0) {
    EnterPath(storage, path);
    VSK_STORAGE_OBJECT out(&storage, name, objectID, STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(out.error, 0);
    ASSERT_EQ(out.WriteBytes(bytes.data(), 1, static_cast<int>(bytes.size())),
              static_cast<int>(bytes.size()));
}

// The bytes of object `path` ("~A~B~NAME"); empty when it cannot be read.
inline Bytes ObjectBytes(VSK_STORAGE_READ_ONLY& storage, const char* path) {
    VSK_STORAGE_OBJECT_READ_ONLY in(&storage, path);
    if (in.error)
        return {};
    Bytes bytes(in.Size());
    if (in.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size())) !=
        static_cast<int>(bytes.size()))
        return {};
    return bytes;
}

// A new, empty storage file at `path`, open for writing.
inline std::unique_ptr<VSK_STORAGE> CreateStorage(const std::string& path) {
    return std::make_unique<VSK_STORAGE>(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
}

// Lends the process an international file for one scope and restores the one it had.
class I18nFileScope {
public:
    explicit I18nFileScope(VSK_STORAGE_READ_ONLY* storage) : saved(VSK_INTERNATIONAL::i18nStorage) {
        VSK_INTERNATIONAL::i18nStorage = storage;
    }
    ~I18nFileScope() { VSK_INTERNATIONAL::i18nStorage = saved; }
    I18nFileScope(const I18nFileScope&) = delete;
    I18nFileScope& operator=(const I18nFileScope&) = delete;

private:
    VSK_STORAGE_READ_ONLY* saved;
};

// Sets an environment variable for one scope (null unsets it) and restores it.
class EnvironmentScope {
public:
    EnvironmentScope(const char* variable, const char* value) : name(variable) {
        const char* old = getenv(variable);
        had = old != nullptr;
        if (old)
            saved = old;
        if (value)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
    ~EnvironmentScope() {
        if (had)
            setenv(name.c_str(), saved.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::string name;
    std::string saved;
    bool had = false;
};

// Empties the process-wide international state, as at program start. Only for the child
// processes of RunIsolated: values elsewhere in the process may hold the elements it deletes.
inline void ResetInternationalState(VSK_NATIONAL_PROVIDER provider) {
    VSK_INTERNATIONAL::ShutDown();
    for (VSK_I18N_MANAGER* manager : std::initializer_list<VSK_I18N_MANAGER*>{
             &VSK_INTERNATIONAL::languageManager, &VSK_INTERNATIONAL::localeManager,
             &VSK_INTERNATIONAL::decorationManager}) {
        manager->DestroyAll();
        manager->currentName[0] = '\0';
        manager->systemName[0] = '\0';
        manager->enabled = 1;
    }
    VSK_INTERNATIONAL::usLocale = VSK_INTERNATIONAL::dgnLocale = nullptr;
    std::strcpy(VSK_INTERNATIONAL::codeSetName, "ISO8859-1");
    VSK_INTERNATIONAL::nationalSettings = provider;
}

// Runs `body` in a child process and answers what it returned (its report of what it saw), or
// a text starting with "child failed" when the child did not finish normally.
inline std::string RunIsolated(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0)
        return "child failed: no pipe";
    const pid_t child = fork();
    if (child < 0)
        return "child failed: no fork";
    if (child == 0) {
        close(channel[0]);
        const std::string report = body();
        std::size_t written = 0;
        while (written < report.size()) {
            const ssize_t step =
                write(channel[1], report.data() + written, report.size() - written);
            if (step <= 0)
                break;
            written += static_cast<std::size_t>(step);
        }
        close(channel[1]);
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[512];
    ssize_t got;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed: status " + std::to_string(status) + " after \"" + report + "\"";
    return report;
}

inline std::string Text(const char* text) {
    return text ? text : "(null)";
}

// Runs a python3 program and answers its standard output; false when python3 cannot be run.
inline bool RunPython(const std::string& program, std::string* output) {
    ScratchDir dir;
    const std::string script = dir / "program.py", result = dir / "output.txt";
    if (FILE* file = fopen(script.c_str(), "w")) {
        fputs(program.c_str(), file);
        fclose(file);
    } else {
        return false;
    }
    const std::string command = "python3 " + script + " > " + result + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    output->clear();
    if (FILE* file = fopen(result.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
            output->append(buffer, got);
        fclose(file);
    }
    return true;
}

inline bool CanOpenGermanLocale() {
    locale_t probe = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (probe)
        freelocale(probe);
    return probe != static_cast<locale_t>(0);
}

// Makes de_DE.UTF-8 available; false when it is missing and cannot be generated. The C library
// maps its locale archive once per process, so a locale added to the archive now would not be
// seen: it is generated into a directory of its own and found through LOCPATH instead, which the
// programs a test runs inherit.
inline bool GermanLocaleAvailable() {
    static const bool available = [] {
        if (CanOpenGermanLocale())
            return true;
        static ScratchDir localeDirectory;
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + localeDirectory.path + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return false;
        setenv("LOCPATH", localeDirectory.path.c_str(), 1);
        return CanOpenGermanLocale();
    }();
    return available;
}

} // namespace vesk::intltest
