// Fuzz target: an event script made of arbitrary bytes.
//
// The parser must never crash, leak or take long on any text; a script it refuses leaves the
// parsed script as it was and names the script and the line ("NAME:LINE: reason"); a script it
// takes has every command on a line of the text, in order, with the fields its op may hold in
// range.
#include "host/script.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_script: %s: %s\n", what, detail.c_str());
    std::abort();
}

void CheckCommands(const host::Script& script, std::string_view source) {
    int lines = 1;
    for (char c : source)
        lines += c == '\n';
    int previous = 0;
    for (const host::ScriptCommand& command : script.commands) {
        if (command.line < 1 || command.line > lines || command.line < previous)
            Fail("a command on no line of the text", std::to_string(command.line));
        previous = command.line;
        if (command.button < 1 || command.button > 3)
            Fail("a button outside left, right, middle", std::to_string(command.button));
        if (command.op == host::ScriptOp::Wait &&
            (command.milliseconds < 1 || command.milliseconds > 32767))
            Fail("a wait outside 1 to 32767 ms", std::to_string(command.milliseconds));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    host::Script script;
    script.name = "kept";
    script.commands.resize(1);
    std::string error;
    if (!host::ParseScript(source, "fuzz.script", script, &error)) {
        if (script.name != "kept" || script.commands.size() != 1)
            Fail("a refused script changed the output", error);
        if (error.rfind("fuzz.script:", 0) != 0)
            Fail("an error that does not name the script", error);
        return 0;
    }
    CheckCommands(script, source);
    return 0;
}
