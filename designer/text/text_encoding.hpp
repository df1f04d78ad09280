// The character encoding of a text file. Texts are ISO 8859-1 inside; a text file is written
// either as they are (the default, byte for byte what the layouts give) or as UTF-8 with a
// byte-order mark, so that a translator may use any editor. A file read is taken as UTF-8
// when it starts with the byte-order mark, or when it is valid UTF-8 holding at least one
// multi-byte sequence; otherwise it is ISO 8859-1 as it is.
//
// Not here: the layouts (they work on ISO 8859-1 text) and the host file itself.
#pragma once

#include <string>
#include <string_view>

namespace vesk::textfile {

enum class Encoding { LATIN1, UTF8 };

// The bytes of a file holding `latin1` in `encoding`.
std::string EncodeTextFile(std::string_view latin1, Encoding encoding);

// A file's text in ISO 8859-1, or why it cannot be had.
struct DecodedText {
    bool ok = false;
    Encoding encoding = Encoding::LATIN1; // what the file was found to be
    std::string text;                     // ISO 8859-1
    std::string error;                    // for !ok: one sentence naming the line
};

// A UTF-8 file holding a character beyond ISO 8859-1, or a broken sequence after a byte-order
// mark, is refused: nothing of it is taken.
DecodedText DecodeTextFile(std::string_view bytes);

} // namespace vesk::textfile
