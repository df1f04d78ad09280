// A language as a text file, in the message tables' text layout (designer/text/message_text.hpp):
// one block per class, named by the class, one line per message. A line's key is the
// message's constant name or, for the many messages that have none (the built-in tables name
// none), "MESSAGE_" and the message's number, so that every line finds its one message.
//
// Reading is a merge onto the tables given: only the texts change, numbers and constant
// names stay. A block of a class the language does not translate, or a key no message of
// its class carries, refuses the whole text and nothing changes.
//
// Pure code on text and tables; the host file is the caller's.
#pragma once

#include "designer/intl/i18n_tables.hpp"

#include <string>
#include <string_view>
#include <vector>

struct DGN_CLASS_TEXTS {
    std::string className;
    DGN_TEXT_TABLE table;
};

// The key of `entry` in a text file.
std::string DGN_LanguageKey(const DGN_TEXT_ENTRY& entry);
// The blocks of `classes`, in their order (ISO 8859-1).
std::string DGN_WriteLanguageText(const std::vector<DGN_CLASS_TEXTS>& classes);
// Merges `latin1` into `classes`: empty when done, else one sentence saying why nothing was
// changed.
std::string DGN_ReadLanguageText(std::string_view latin1, std::vector<DGN_CLASS_TEXTS>& classes);
