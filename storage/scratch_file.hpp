// Scratch files: the working files, save files and output files made beside the file they
// serve, and the removal of those a killed process left behind.
//
// Every scratch file is held open with an exclusive flock from the moment it is made until it
// is renamed into place or removed; the lock goes with the last descriptor, also when the
// process is killed. So a scratch file whose lock can be taken has no owner left and may go,
// and one whose lock is held is in use and is never touched.
//
// Not here: what goes into the files (storage_save.cpp, output_file.cpp).
#pragma once

#include <string>

// The prefixes of our scratch files; the last is the one older generated-code writers used.
constexpr const char* VSK_SCRATCH_WORKING = ".vsk-work-";
constexpr const char* VSK_SCRATCH_SAVE = ".vsk-save-";
constexpr const char* VSK_SCRATCH_OUTPUT = ".vsk-out-";
constexpr const char* VSK_SCRATCH_OLD_GENERATED = ".vesk-gen-";

// A new file in `directory` named `prefix` + six random characters, mode 0600, created
// exclusively and locked. Its name goes to `name`. The descriptor, or -1 with errno set.
// Stale scratch files of the directory are removed first.
int VSK_CreateScratchFile(const std::string& directory, const char* prefix, std::string* name);

// Removes the scratch files of `directory` whose owner is gone (their lock can be taken).
void VSK_RemoveStaleScratchFiles(const std::string& directory);

// The mode a new file created with 0666 gets under the umask: what a scratch file renamed into
// place as a new file is given.
unsigned VSK_NewFileMode();

// The host name for a scratch storage (STORAGE_TEMPORARY without STORAGE_MEMORY) named `name`:
// in the system's temporary folder, so that its working file is never made in the user's
// folder. A memory-only storage holds no more than its block cache (CACHE_SLOTS blocks), too
// little for a large window and its code objects.
std::string VSK_ScratchStorageName(const char* name);

// Flushes the file of `handle` to the disk before it is renamed into place: 0, or -1 with errno
// set. Builds for fuzzing (VESK_SAVE_WITHOUT_SYNC, which only VESK_FUZZ sets) skip the flush,
// since every run of a target saves and a flush costs more than the rest of the run.
int VSK_SyncFile(int handle);

// Flushes `directory` (empty: the current one) so that a rename into it survives a crash;
// skipped as VSK_SyncFile skips.
void VSK_SyncDirectory(const std::string& directory);
