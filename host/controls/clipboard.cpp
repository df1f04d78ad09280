/*
 * Keeps the text in a function-local static built on first use; Text's reference shows later
 * SetText calls.
 */
#include "host/controls/clipboard.hpp"

namespace host {

namespace {

std::string& Storage() {
    static std::string text;
    return text;
}

} // namespace

void Clipboard::SetText(std::string_view text850) {
    Storage().assign(text850);
}

const std::string& Clipboard::Text() {
    return Storage();
}

} // namespace host
