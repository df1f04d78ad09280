// DGN_CODE_FILE: one generated text file, written whole or not at all.
//
// The text goes to a new file in the target's directory (a short name of its own, so that a
// target whose name is as long as the host allows still works) and is renamed over the target
// only once it is complete and flushed; a failure leaves any earlier file untouched and removes
// the new one. Preparing and committing are separate steps so that a caller writing several
// files can commit them only when all of them were prepared. It knows nothing of C++.
#pragma once

#include <string>

class DGN_CODE_FILE {
public:
    explicit DGN_CODE_FILE(std::string targetPath);
    // Removes the prepared file when it was not committed.
    ~DGN_CODE_FILE();
    DGN_CODE_FILE(const DGN_CODE_FILE&) = delete;
    DGN_CODE_FILE& operator=(const DGN_CODE_FILE&) = delete;

    // Writes `text` to the new file. False with one sentence in `error` when it cannot be made
    // or written; nothing is left behind then.
    bool Prepare(const std::string& text, std::string* error);
    // Renames the prepared file over the target. False with a sentence in `error`.
    bool Commit(std::string* error);
    // Prepare, then Commit.
    bool Write(const std::string& text, std::string* error);

    const std::string& TargetPath() const { return target; }

private:
    void Discard();

    std::string target;
    std::string temporary; // empty when no prepared file exists
};
