// Typed text to the host's code page: UTF-8 (what SDL text input and event scripts give) to
// code page 850. Text is treated as hostile: malformed sequences are refused, not guessed at.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Converts the whole text; on failure `out` is left unchanged and `error` says why (a
// malformed sequence, or a character code page 850 does not have). `error` may be null.
bool Utf8ToCp850(std::string_view utf8, std::string& out, std::string* error);

} // namespace host
