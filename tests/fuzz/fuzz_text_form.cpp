// Fuzz target: the JSON text form of resource files, as arbitrary text.
//
// The text is parsed and built into a new storage; whatever fails must fail with a sentence,
// never a crash, a leak or a hang. A form that builds is dumped, and that dump must build
// again and dump to itself: build, then dump gives the same form for every form a dump writes,
// so a file survives any number of trips through its text.
#include "tests/fuzz/fuzz_scratch.hpp"
#include "tests/fuzz/fuzz_text_round_trip.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratchDirectory scratch("text-form");
    constexpr const char* TARGET = "fuzz_text_form";
    nlohmann::json form;
    std::string error;
    if (!vesk::textform::ParseForm(std::string(reinterpret_cast<const char*>(data), size), &form,
                                   &error)) {
        if (error.empty())
            FuzzFail(TARGET, "a text refused without a sentence", "");
        return 0;
    }
    nlohmann::json first;
    if (!FuzzBuildAndDump(TARGET, scratch.path, form, &first, &error))
        return 0;
    nlohmann::json second;
    if (!FuzzBuildAndDump(TARGET, scratch.path, first, &second, &error))
        FuzzFail(TARGET, "a dump does not build again", error + "\n" + first.dump(2));
    FuzzExpectSameForm(TARGET, "build, then dump changed a dumped form", first, second);
    return 0;
}
