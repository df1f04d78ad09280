// What the targets of the text form share: building a form into a new storage and dumping
// what was built, the trip whose end must equal its start for every form a dump writes.
#pragma once

#include "storage/storage.hpp"
#include "tools/textform/text_form.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void FuzzFail(const char* target, const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n%s\n", target, what, detail.c_str());
    std::abort();
}

// Builds `form` into a new temporary storage file in `directory` (a file, as `vesk build`
// writes: a storage in memory holds one cluster of objects) and dumps it into `dumped`. False,
// with the build's sentence in `error`, when the build refuses the form; a refusal without a
// sentence and a built storage that does not dump are faults.
inline bool FuzzBuildAndDump(const char* target, const std::string& directory,
                             const nlohmann::json& form, nlohmann::json* dumped,
                             std::string* error) {
    const std::string file = directory + "/built.dat";
    std::remove(file.c_str());
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY);
    if (storage.error)
        FuzzFail(target, "no scratch storage", std::to_string(storage.error));
    if (!vesk::textform::Build(form, storage, error)) {
        if (error->empty())
            FuzzFail(target, "a build refused a form without a sentence", form.dump());
        return false;
    }
    if (!vesk::textform::Dump(storage, dumped, error))
        FuzzFail(target, "a storage a build made does not dump", *error + "\n" + form.dump());
    return true;
}

// Fails unless `second` equals `first`, showing the difference.
inline void FuzzExpectSameForm(const char* target, const char* what, const nlohmann::json& first,
                               const nlohmann::json& second) {
    if (second != first)
        FuzzFail(target, what,
                 nlohmann::json::diff(first, second).dump(2) + "\nfrom\n" + first.dump(2));
}
