// What the commands share; see tool.hpp.
#include "tools/vesk/tool.hpp"

#include "storage/object.hpp"
#include "storage/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vesk::tool {

// ---- arguments

namespace {

// A plain range test, so the answer does not depend on the locale, and a char with a negative
// value is simply no digit.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-6,525.65", "-.5": a negative number typed as an operand. No flag or option of any command
// looks like one, so it never needs "--" in front.
bool IsNegativeNumber(const std::string& word) {
    if (word.size() < 2 || word[0] != '-')
        return false;
    // Only the start of the word is looked at, so "-5x" counts as a number here too; whoever reads
    // the operand has to judge the rest.
    if (IsDigit(word[1]))
        return true;
    // The size test must come before word[2] is read. "-.5" passes, while "-." and "-.x" are still
    // looked up as flags or options.
    return word.size() > 2 && (word[1] == '.' || word[1] == ',') && IsDigit(word[2]);
}

} // namespace

// Results are added to `arguments` as the words are read, so after a false return it may be partly
// filled and must not be used.
bool ParseArguments(const char* command, int argc, char** argv, int first, const Syntax& syntax,
                    Arguments* arguments) {
    bool optionsEnded = false;
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        // Only the first "--" is dropped; a second one is an operand like any other word after it.
        // A lone "-" fails the size test below and is an operand as well.
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && word.size() > 1 && word[0] == '-' && !IsNegativeNumber(word)) {
            if (syntax.flags.count(word)) {
                arguments->flags.insert(word);
            } else if (syntax.options.count(word)) {
                // A repeated flag does no harm in a set, but a second value for an option would
                // silently replace the first, so it is refused.
                if (arguments->options.count(word)) {
                    Fail(std::string(command) + ": the option " + word + " is given twice.");
                    return false;
                }
                if (i + 1 >= argc) {
                    Fail(std::string(command) + ": the option " + word + " needs a value.");
                    return false;
                }
                // The next word is the value whatever it looks like: in "-o --utf8" the value is
                // "--utf8". Advancing `i` keeps the loop from reading it again as an operand.
                arguments->options[word] = argv[++i];
            } else {
                Fail(std::string(command) + ": unknown option " + word +
                     " (vesk --help lists the options).");
                return false;
            }
        } else {
            arguments->operands.push_back(word);
        }
    }
    // Operands may stand between options, so they can be counted only when all words have been
    // read.
    const std::size_t count = arguments->operands.size();
    if (count < syntax.minOperands || count > syntax.maxOperands) {
        Fail(std::string(command) + ": " + (count < syntax.minOperands ? "too few" : "too many") +
             " arguments (vesk --help shows how to use it).");
        return false;
    }
    return true;
}

bool OptionNumber(const Arguments& arguments, const char* name, long low, long high, long fallback,
                  long* value) {
    const auto found = arguments.options.find(name);
    if (found == arguments.options.end()) {
        *value = fallback;
        return true;
    }
    const std::string& text = found->second;
    char* end = nullptr;
    // strtol reports overflow only through errno and never resets it, so an old error would
    // otherwise be taken for one of this number.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // strtol itself would accept leading blanks and a sign; this test refuses " 5", "+5" and "-5",
    // so a negative `low` would never be reached.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || errno != 0 || *end != '\0' || number < low || number > high) {
        Fail(std::string("the option ") + name + " takes a number from " + std::to_string(low) +
             " to " + std::to_string(high) + ", not \"" + text + "\".");
        return false;
    }
    *value = number;
    return true;
}

// ---- messages

int Fail(const std::string& sentence) {
    std::fprintf(stderr, "vesk: %s\n", sentence.c_str());
    return 1;
}

int FailAt(const std::string& file, const std::string& path, int code) {
    return Fail(file + ": " + (path.empty() ? "" : path + ": ") + ErrorText(code));
}

int FailStorage(const std::string& file, const VSK_STORAGE_READ_ONLY& storage) {
    // Only a VSK_STORAGE can name the lock holder. For a storage opened read-only the cast gives
    // null, and EBUSY falls through to the general words at the end.
    const auto* writer = dynamic_cast<const VSK_STORAGE*>(&storage);
    if (storage.error == EBUSY && writer)
        return Fail(file + ": is being changed by " + writer->WriterLockHolder() +
                    "; try again when it is done");
    if (storage.error == EEXIST)
        return Fail(file + ": was made by another writer meanwhile; try again");
    if (storage.error == EACCES || storage.error == EPERM)
        return Fail(VSK_OutputErrorText(file, storage.error));
    return FailAt(file, "", storage.error);
}

// ---- output files

int RefuseSameFile(const std::string& input, const std::string& output) {
    if (!VSK_SameFile(input, output))
        return 0;
    return Fail(output + ": is the input file " + input + "; it is not overwritten");
}

int WriteOutput(const std::string& path, const std::string& bytes) {
    VSK_OUTPUT_FILE file(path);
    std::string error;
    return file.Write(bytes, &error) ? 0 : Fail(error);
}

// ---- standard output

int HeldOutput::Write() {
    const bool written = std::fwrite(held.data(), 1, held.size(), stdout) == held.size();
    // Output is buffered, so a full disk may show only at the flush. The flush stands first in the
    // condition so that it runs even after a short fwrite. With nothing held, zero bytes are
    // written and that counts as success.
    if (std::fflush(stdout) != 0 || !written)
        return Fail(std::string("cannot write standard output: ") + ErrorText(errno));
    // Emptied only after success, so that another Write does not print the same text twice.
    held.clear();
    return 0;
}

// ---- paths inside a storage

std::string NormalPath(const std::string& path) {
    std::string normal = path;
    // The size test keeps the root: "~~~" shrinks to "~", and an empty path stays empty.
    while (normal.size() > 1 && normal.back() == '~')
        normal.pop_back();
    return normal;
}

std::string ChildPath(const std::string& directory, const std::string& name) {
    // Three cases: "" and "B" give "B", "~" and "B" give "~B", "~A" and "B" give "~A~B".
    if (directory.empty())
        return name;
    return directory.back() == '~' ? directory + name : directory + "~" + name;
}

std::string ListingPath(const std::string& path) {
    // A listing opens its path as an object: the last component names the directory's entry,
    // and the root has none but its own ".".
    return path == "~" ? std::string("~.") : path;
}

ObjectInfo Probe(VSK_STORAGE_READ_ONLY& storage, const std::string& path) {
    ObjectInfo info;
    VSK_STORAGE_OBJECT_READ_ONLY object(&storage, ListingPath(path).c_str());
    // On an error the other fields keep their defaults, so callers must look at `error` before
    // they believe `directory` or a size of 0.
    if (object.error) {
        info.error = object.error;
        return info;
    }
    info.directory = object.IsDirectory();
    info.size = object.Size();
    info.inodeNumber = object.InodeNumber();
    return info;
}

// ---- time

void UseRequestedClock() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch || !*epoch)
        return;
    char* end = nullptr;
    const unsigned long long seconds = std::strtoull(epoch, &end, 10);
    // The whole value must be a number from 1 to the largest that 32 bits hold; otherwise it is
    // ignored without a message and the clock stays as it was. Overflow needs no errno test,
    // because strtoull then returns its maximum, which is above the limit.
    if (*end == '\0' && seconds > 0 && seconds <= 0xFFFFFFFFull)
        VSK_SetStorageClock(static_cast<std::uint32_t>(seconds));
}

} // namespace vesk::tool
