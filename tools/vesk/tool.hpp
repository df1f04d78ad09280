// The `vesk` command-line tool: what its commands share.
//
// Each command is a function taking the storage file's name and its parsed arguments and
// returning the exit status (0, or 1 after one sentence on standard error). This module turns
// storage error codes into words, parses options, shapes paths inside a storage and asks the
// storage what a path names. It opens no storage itself; the commands own their storages and
// destroy them before returning, so that no working file is left behind.
#pragma once

#include "storage/storage.hpp"
#include "tools/textform/error_text.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vesk::tool {

// ---- arguments

// The words after the command: operands in order, flags such as "-a", options such as
// "--id" with their values.
struct Arguments {
    std::vector<std::string> operands;
    std::set<std::string> flags;
    std::map<std::string, std::string> options;
};

// What a command accepts. Operands: at least `minOperands`, at most `maxOperands`.
struct Syntax {
    std::set<std::string> flags;
    std::set<std::string> options;
    std::size_t minOperands = 1;
    std::size_t maxOperands = 1;
};

// Parses argv[first..argc). False (after one sentence on standard error) on an unknown flag,
// a missing option value or a wrong number of operands. "--" ends the options; a word that is
// a negative number ("-6,525.65", "-.5") is an operand wherever it stands.
bool ParseArguments(const char* command, int argc, char** argv, int first, const Syntax& syntax,
                    Arguments* arguments);

// The integer value of option `name` (or `fallback` when absent) into `value`; false after a
// message when it is not a decimal number from `low` to `high`.
bool OptionNumber(const Arguments& arguments, const char* name, long low, long high, long fallback,
                  long* value);

// ---- messages

// The words for a storage error code (one function for the tool and the text form).
using vesk::textform::ErrorText;

// Writes "vesk: " + sentence to standard error; returns 1, the failing exit status.
int Fail(const std::string& sentence);

// "vesk: FILE: PATH: reason" for a failure at `path` inside storage file `file`.
int FailAt(const std::string& file, const std::string& path, int code);

// "vesk: FILE: reason" for a storage that failed: a writer refused because another holds the
// file says who does.
int FailStorage(const std::string& file, const VSK_STORAGE_READ_ONLY& storage);

// ---- output files

// 0 when `output` is not the file `input` (links followed); else 1 after a message: writing
// it would destroy the input before it was read.
int RefuseSameFile(const std::string& input, const std::string& output);

// Writes `bytes` to the output path the user named, by the rules of storage/output_file.hpp
// ("-" is standard output). 0, or 1 after a message; nothing is written on failure.
int WriteOutput(const std::string& path, const std::string& bytes);

// ---- standard output

// What a command prints, held until it has succeeded: a command that fails writes nothing to
// standard output, not even the lines it had made before the failure.
class HeldOutput {
public:
    void Add(const std::string& text) { held += text; }
    void Add(const void* bytes, std::size_t size) {
        held.append(static_cast<const char*>(bytes), size);
    }
    // Writes what is held and answers 0, or 1 after a message when standard output fails.
    int Write();

private:
    std::string held;
};

// ---- paths inside a storage

// `path` without trailing separators ("~A~" is "~A"); "~" stays the root.
std::string NormalPath(const std::string& path);

// The path of `name` inside directory `directory` ("~" + name in the root).
std::string ChildPath(const std::string& directory, const std::string& name);

// What a path names, found by opening it as an object stream.
struct ObjectInfo {
    int error = 0; // 0, or why the path names nothing
    bool directory = false;
    std::uint32_t size = 0;
    std::uint32_t inodeNumber = 0;
};
ObjectInfo Probe(VSK_STORAGE_READ_ONLY& storage, const std::string& path);

// The path through which OpenDirectoryListing lists directory `path` (the root is "~.").
std::string ListingPath(const std::string& path);

// ---- time

// Honours SOURCE_DATE_EPOCH: every time stamp written is then that second, so that files
// built from the same input are the same bytes.
void UseRequestedClock();

// ---- the commands

int ListCommand(const Arguments& arguments);
int TreeCommand(const Arguments& arguments);
int CatCommand(const Arguments& arguments);
int PutCommand(const Arguments& arguments);
int MakeDirectoryCommand(const Arguments& arguments);
int RemoveCommand(const Arguments& arguments);
int CheckCommand(const Arguments& arguments);
// In text_form_commands.cpp.
int DumpCommand(const Arguments& arguments);
int BuildCommand(const Arguments& arguments);
// In value_commands.cpp; they read no storage file.
int DateCommand(const Arguments& arguments);
int NumberCommand(const Arguments& arguments);
// In gen_command.cpp: the source and header files of a resource file.
int GenCommand(const Arguments& arguments);
// In image_command.cpp: import, export, ls and show (the first operand says which).
int ImageCommand(const Arguments& arguments);
// In render_command.cpp.
int RenderCommand(const Arguments& arguments);
// In text_file_command.cpp: texts to and from text files.
int ExportCommand(const Arguments& arguments);
int ImportCommand(const Arguments& arguments);

} // namespace vesk::tool
