// Writing host files safely: the one set of rules every output of the library, the designer
// and the `vesk` tool follows, whatever the path names.
//
// - "-" is standard output; a path naming the process's own standard output or error (through
//   /proc/self/fd, for example) is written through that stream too.
// - A FIFO or a device is opened and written directly: it cannot be replaced, only fed.
// - A symbolic link is followed (chains and dangling links too) and its target is replaced.
// - A regular file is replaced whole: the bytes go to a scratch file beside it, are flushed,
//   and the scratch file is renamed over it, keeping its mode and owner. A file the user could
//   not write in place (no write permission, or another user's when the user is not root) is
//   refused with the reason, because replacing it would change what its owner allowed.
// Nothing is written before Commit, so a failure anywhere leaves the output as it was.
//
// Not here: what the bytes are, and resource files' own saves (storage_save.cpp), which apply
// the same link and permission rules through ResolveOutput and ReplaceRefusal.
#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// ---- rules

// How an output path is written.
enum class VSK_OUTPUT_KIND {
    STREAM,  // an open stream of this process (standard output or error), written through it
    DIRECT,  // a FIFO or a device, opened and written in place
    REPLACE, // a regular file (or none yet), replaced by a scratch file renamed over it
};

struct VSK_OUTPUT_TARGET {
    VSK_OUTPUT_KIND kind = VSK_OUTPUT_KIND::REPLACE;
    std::string path; // the file to write: links resolved for REPLACE
    int stream = -1;  // the descriptor for STREAM
    bool exists = false;
    struct stat info {}; // the existing file's status, when `exists`
};

// The kind of output an existing file of status `info` is: STREAM is never answered here.
// 0 into `refusal`, or the errno that refuses it (EISDIR, EINVAL for a socket).
VSK_OUTPUT_KIND VSK_OutputKindOf(const struct stat& info, int* refusal);

// Whether the existing regular file of status `info` may be replaced by a user with effective
// user id `user` who `canWrite` it in place (access W_OK): 0, EACCES (no write permission) or
// EPERM (another user's file, which a replacement would take over). Root may replace any file
// it can write, since it can give the replacement the old owner.
int VSK_ReplaceRefusal(const struct stat& info, bool canWrite, uid_t user);

// Follows the chain of links from `path` (dangling ones too) to the name that is not a link,
// which may not exist. 0, or an errno (ELOOP for a chain that does not end).
int VSK_FollowLinks(const std::string& path, std::string* resolved);

// Resolves `path` into `target`. 0, or an errno: ELOOP for a link chain that does not end,
// or the refusal of the file found.
int VSK_ResolveOutput(const std::string& path, VSK_OUTPUT_TARGET* target);

// One sentence on why `path` cannot be written for error `code`, for messages.
std::string VSK_OutputErrorText(const std::string& path, int code);

// True when both paths exist and name the same file (links followed): an output that is its
// own input would destroy the input.
bool VSK_SameFile(const std::string& first, const std::string& second);

// ---- replacing and writing in place
// The steps of a write, for a writer that streams its bytes (VSK_FILE) rather than handing
// them over whole.

// Opens the scratch file that will take the place of the REPLACE target `target`: beside its
// path, read-write and locked, with the old file's owner and mode (or a new file's mode). The
// descriptor, or -1 with errno set and nothing left behind.
int VSK_OpenReplacement(const VSK_OUTPUT_TARGET& target, std::string* scratch);

// Renames the scratch file (flushed by the caller) over the target and flushes the folder:
// 0, or the errno of the rename, which leaves the scratch file to the caller.
int VSK_PlaceReplacement(const std::string& scratch, const VSK_OUTPUT_TARGET& target);

// Opens a STREAM or DIRECT target to be written in place (`alsoRead`: read as well), a stream
// through a descriptor of its own. The descriptor, or -1 with errno set.
int VSK_OpenInPlace(const VSK_OUTPUT_TARGET& target, bool alsoRead);

// ---- writing

// One output file, written whole or not at all. Prepare checks the path and, for a replaced
// file, writes the scratch file; Commit renames it into place (or writes a stream or device).
// A caller writing several files commits them only when all were prepared.
class VSK_OUTPUT_FILE {
public:
    explicit VSK_OUTPUT_FILE(std::string path);
    // Removes the scratch file when it was not committed.
    ~VSK_OUTPUT_FILE();
    VSK_OUTPUT_FILE(const VSK_OUTPUT_FILE&) = delete;
    VSK_OUTPUT_FILE& operator=(const VSK_OUTPUT_FILE&) = delete;

    // False with one sentence in `error`; nothing is left behind then.
    bool Prepare(const void* bytes, std::size_t size, std::string* error);
    bool Prepare(const std::string& text, std::string* error) {
        return Prepare(text.data(), text.size(), error);
    }
    // False with one sentence in `error`.
    bool Commit(std::string* error);
    // Prepare, then Commit.
    bool Write(const void* bytes, std::size_t size, std::string* error);
    bool Write(const std::string& text, std::string* error) {
        return Write(text.data(), text.size(), error);
    }

    const std::string& Path() const { return path; }

private:
    void Discard();

    std::string path;
    VSK_OUTPUT_TARGET target;
    bool prepared = false;
    std::string held;       // the bytes for a stream or device, written at Commit
    std::string scratch;    // the scratch file of a replacement; empty when none
    int scratchHandle = -1; // held open (and locked) until the rename, see scratch_file.hpp
};
