// Fuzz target: `vesk dump` over arbitrary bytes.
//
// Each input is written to a file and opened as a storage read-only, as the tool opens it, and
// dumped to its text form; a damaged file must end in a sentence, never a crash, a leak or a
// hang. A file that dumps must build back from the text the tool writes: that text, parsed,
// built into a new storage and dumped again, gives the same form.
#include "tests/fuzz/fuzz_scratch.hpp"
#include "tests/fuzz/fuzz_text_round_trip.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratchDirectory scratch("dump");
    constexpr const char* TARGET = "fuzz_dump";
    const std::string file = scratch.path + "/input.dat";
    if (!WriteFuzzInput(file, data, size))
        return 0;
    nlohmann::json form;
    std::string error;
    {
        VSK_STORAGE_READ_ONLY storage(file.c_str());
        if (storage.error)
            return 0;
        if (!vesk::textform::Dump(storage, &form, &error)) {
            if (error.empty())
                FuzzFail(TARGET, "a dump failed without a sentence", "");
            return 0;
        }
    }
    nlohmann::json parsed;
    if (!vesk::textform::ParseForm(form.dump(2), &parsed, &error))
        FuzzFail(TARGET, "a dump's text does not parse", error);
    nlohmann::json again;
    if (!FuzzBuildAndDump(TARGET, scratch.path, parsed, &again, &error))
        FuzzFail(TARGET, "a dump does not build", error + "\n" + form.dump(2));
    FuzzExpectSameForm(TARGET, "a dump built and dumped again changed", form, again);
    return 0;
}
