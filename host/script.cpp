/*
 * Turns script text into a list of commands, or into one message that names the script and the
 * failing line. LoadScript gathers the file's bytes and passes them to ParseScript, which cuts out
 * each line, has Tokenize split it and ParseCommand fill one command from the tokens. These
 * helpers answer an empty string for success and a reason otherwise; ParseScript puts the name and
 * line number in front. The only state carried from line to line is which mouse buttons are held,
 * so presses and releases are checked in script order while parsing.
 */
#include "host/script.hpp"

#include "base/hex_digit.hpp"
#include "host/keyboard.hpp"
#include "host/utf8.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

namespace host {
namespace {

// Largest number a script may give. It has five digits, and Number relies on that to refuse longer
// text early.
constexpr int MAX_NUMBER = 32767;
constexpr int BUTTON_LIMIT = 3; // buttons are 1 (left), 2 (right) and 3 (middle)

// The quoted flag outlives the quotes themselves, so the parser can tell the word shift from the
// text "shift" and refuse quoted text where a keyword or number belongs.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into tokens; a quoted token keeps its inside, unescaped. Answers an empty
// string on success, else the reason.
std::string Tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // A comment starts only where a token could start. In a#b the # is an ordinary character
        // of the word, because the word loop below stops at blanks alone.
        if (c == '#') {
            break;
        }
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The index moves past the character at once, so after a backslash line[i] is the
                // escaped character, if the line has one left.
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        return "only \\\" and \\\\ may follow a backslash";
                    }
                    // The escaped character replaces the backslash and skips the closing-quote
                    // test above. The input "a\"b" therefore gives the three characters a"b.
                    q = line[i++];
                }
                token.text.push_back(q);
            }
            if (!closed) {
                return "unterminated quoted text";
            }
            // A blank or the end of the line must follow the closing quote, so "a"b is an error
            // and not two tokens.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                return "text runs on after its closing quote";
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                if (line[i] == '"') {
                    return "a quote inside a word";
                }
                token.text.push_back(line[i++]);
            }
        }
        // An empty pair of quotes still yields a token, with empty text and quoted set. Commands
        // that need some text have to test for that themselves.
        tokens.push_back(std::move(token));
    }
    return {};
}

// Reads an unsigned decimal number from 0 to MAX_NUMBER. Signs, blanks and quoted digits are
// refused; leading zeros pass as long as the text has at most five characters, so 00012 is 12.
std::optional<int> Number(const Token& token) {
    // Five digits give at most 99999, so the sum below cannot overflow an int before the range
    // check.
    if (token.quoted || token.text.empty() || token.text.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : token.text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > MAX_NUMBER) {
        return std::nullopt;
    }
    return value;
}

// Takes exactly six hexadecimal digits with no prefix. Each digit shifts the value up by four
// bits, so the first pair ends in the highest byte: FF8000 becomes 0xFF8000.
std::optional<Color> HexColor(const Token& token) {
    if (token.quoted || token.text.size() != 6) {
        return std::nullopt;
    }
    Color value = 0;
    for (char c : token.text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<Color>(digit);
    }
    return value;
}

// Answers the modifier's bit, or 0 for anything else, quoted words included. Callers treat 0 as
// "not a modifier".
std::uint32_t ModifierNamed(const Token& token) {
    if (token.quoted) {
        return 0;
    }
    return token.text == "shift"  ? SHIFT_SHIFT
           : token.text == "ctrl" ? SHIFT_CONTROL
           : token.text == "alt"  ? SHIFT_ALT
                                  : 0u;
}

// Used for messages only. Any number other than 1 and 2 is called middle, so it depends on the
// button being a valid one.
const char* ButtonWord(int button) {
    return button == 1 ? "left" : button == 2 ? "right" : "middle";
}

// The inverse of ButtonWord. It looks at the text alone, so the caller has to check that the word
// was not quoted.
std::optional<int> ButtonName(const std::string& word) {
    if (word == "left") {
        return 1;
    }
    if (word == "right") {
        return 2;
    }
    if (word == "middle") {
        return 3;
    }
    return std::nullopt;
}

// Number already refuses values above MAX_NUMBER, so only 0 is left to exclude here. The token
// count is tested first, which keeps tokens[1] from being read on a bare "wait".
std::string ParseWait(const std::vector<Token>& tokens, ScriptCommand& command) {
    command.op = ScriptOp::Wait;
    auto milliseconds = tokens.size() == 2 ? Number(tokens[1]) : std::nullopt;
    if (!milliseconds || *milliseconds == 0) {
        return "wait needs a number of milliseconds from 1 to " + std::to_string(MAX_NUMBER);
    }
    command.milliseconds = *milliseconds;
    return {};
}

// Parses one command line that has at least one token; answers the reason on failure.
std::string ParseCommand(const std::vector<Token>& tokens, ScriptCommand& command) {
    const std::string& verb = tokens[0].text;
    std::size_t count = tokens.size();
    // Reads n points from the tokens starting at index first. It checks only that enough tokens
    // exist, and leaves any further ones to the caller. For drag, first is 1 and n is 2, so at
    // least five tokens are needed, the verb included.
    auto points = [&](std::size_t first, std::size_t n, Point* out) -> std::string {
        if (count < first + 2 * n) {
            return verb + " needs " + std::to_string(2 * n) + " coordinates";
        }
        for (std::size_t k = 0; k < n; ++k) {
            auto x = Number(tokens[first + 2 * k]);
            auto y = Number(tokens[first + 2 * k + 1]);
            if (!x || !y) {
                return "coordinates are whole numbers from 0 to " + std::to_string(MAX_NUMBER);
            }
            out[k] = {*x, *y};
        }
        return {};
    };
    if (tokens[0].quoted) {
        return "a line starts with a command, not with quoted text";
    }
    // The five pointer commands share one layout: the verb, one point (two for drag), then options
    // in any order.
    if (verb == "move" || verb == "click" || verb == "drag" || verb == "press" ||
        verb == "release") {
        command.op = verb == "move"    ? ScriptOp::Move
                     : verb == "click" ? ScriptOp::Click
                     : verb == "drag"  ? ScriptOp::Drag
                     : verb == "press" ? ScriptOp::Press
                                       : ScriptOp::Release;
        const bool takesModifiers = command.op == ScriptOp::Click || command.op == ScriptOp::Drag ||
                                    command.op == ScriptOp::Press;
        std::size_t n = command.op == ScriptOp::Drag ? 2 : 1;
        Point corners[2];
        if (std::string error = points(1, n, corners); !error.empty()) {
            return error;
        }
        command.from = corners[0];
        command.to = corners[1];
        bool buttonSeen = false;
        // Options begin behind the coordinates, at token 3 for one point and token 5 for drag.
        // Each branch accepts a word only if the command allows it and it has not been given yet,
        // so repeats and misplaced words fall through to the error. "click 10 20 right double
        // shift" passes, while "move 10 20 left" and "click 10 20 left right" do not.
        for (std::size_t k = 1 + 2 * n; k < count; ++k) {
            const Token& option = tokens[k];
            auto button = ButtonName(option.text);
            if (command.op != ScriptOp::Move && button && !option.quoted && !buttonSeen) {
                command.button = *button;
                buttonSeen = true;
            } else if (command.op == ScriptOp::Click && option.text == "double" && !option.quoted &&
                       !command.doubleClick) {
                // The flag also records that the word was seen, so a second "double" is refused.
                command.doubleClick = true;
            } else if (std::uint32_t modifier = ModifierNamed(option);
                       takesModifiers && modifier != 0 && (command.shift & modifier) == 0) {
                // The bits collected so far serve as the record of modifiers seen, which is why no
                // separate flags are needed.
                command.shift |= modifier;
            } else {
                return "unexpected \"" + option.text + "\" after " + verb;
            }
        }
        return {};
    }
    if (verb == "wheel") {
        command.op = ScriptOp::Wheel;
        if (std::string error = points(1, 1, &command.from); !error.empty()) {
            return error;
        }
        // A turn of more notches than any person gives is refused, not played for minutes.
        constexpr int MAX_NOTCHES = 100;
        // A copy, because the sign is stripped from it below. With a wrong token count it stays
        // empty and the notch check reports the error.
        Token magnitude = count == 4 ? tokens[3] : Token{};
        // Number takes no sign, so one leading minus is removed here and put back at the end: -5
        // is read as 5 and stored as -5. A lone - and --5 keep a minus that Number refuses.
        const bool negative =
            !magnitude.quoted && magnitude.text.size() > 1 && magnitude.text[0] == '-';
        if (negative) {
            magnitude.text.erase(0, 1);
        }
        auto notches = count == 4 ? Number(magnitude) : std::nullopt;
        if (!notches || *notches == 0 || *notches > MAX_NOTCHES) {
            return "wheel needs a point and a number of notches from -" +
                   std::to_string(MAX_NOTCHES) + " to " + std::to_string(MAX_NOTCHES) + ", not 0";
        }
        command.notches = negative ? -*notches : *notches;
        return {};
    }
    if (verb == "key") {
        command.op = ScriptOp::Key;
        if (count < 2 || tokens[1].quoted) {
            return "key needs a key name";
        }
        auto code = KeyByName(tokens[1].text);
        if (!code) {
            return "unknown key \"" + tokens[1].text + "\"";
        }
        command.scanCode = *code;
        // Whatever follows the key name must be a modifier not yet given. A quoted word or a
        // repeated one ends in the same message.
        for (std::size_t k = 2; k < count; ++k) {
            std::uint32_t modifier = ModifierNamed(tokens[k]);
            if (modifier == 0 || (command.shift & modifier) != 0) {
                return "unexpected \"" + tokens[k].text +
                       "\" after key (shift, ctrl or alt, once each)";
            }
            command.shift |= modifier;
        }
        return {};
    }
    if (verb == "type") {
        command.op = ScriptOp::Type;
        // The quotes are required even for a single word, so the text always arrives as one token
        // with its blanks kept.
        if (count != 2 || !tokens[1].quoted) {
            return "type needs one quoted text";
        }
        std::string reason;
        // Conversion happens while parsing, so text that cannot be converted stops the script from
        // loading instead of failing halfway through a run.
        if (!Utf8ToCp850(tokens[1].text, command.text, &reason)) {
            return "type: " + reason;
        }
        return {};
    }
    if (verb == "wait") {
        return ParseWait(tokens, command);
    }
    if (verb == "wait-idle") {
        command.op = ScriptOp::WaitIdle;
        return count == 1 ? std::string() : "wait-idle takes nothing";
    }
    if (verb == "screenshot") {
        command.op = ScriptOp::Screenshot;
        // The name may be quoted or bare; quotes are needed when it holds blanks or starts with #.
        if (count != 2 || tokens[1].text.empty()) {
            return "screenshot needs one file name";
        }
        command.text = tokens[1].text;
        return {};
    }
    if (verb == "expect-pixel") {
        command.op = ScriptOp::ExpectPixel;
        if (std::string error = points(1, 1, &command.from); !error.empty()) {
            return error;
        }
        // The count is tested before tokens[3] is read. A missing colour, a bad one and surplus
        // tokens all give the same message.
        auto color = count == 4 ? HexColor(tokens[3]) : std::nullopt;
        if (!color) {
            return "expect-pixel needs X Y and a colour of six hexadecimal digits (RRGGBB)";
        }
        command.color = *color;
        return {};
    }
    return "unknown command \"" + verb + "\"";
}

} // namespace

// Parses the whole source into a local script and moves it to out at the end, so a failure leaves
// out as it was. The first error stops the parse. A null error only drops the message.
bool ParseScript(std::string_view source, std::string_view name, Script& out, std::string* error) {
    auto fail = [&](int line, const std::string& reason) {
        if (error != nullptr) {
            *error = std::string(name) + ":" + std::to_string(line) + ": " + reason;
        }
        return false;
    };
    if (source.size() > MAX_SCRIPT_SIZE) {
        return fail(0, "the script is larger than " + std::to_string(MAX_SCRIPT_SIZE) + " bytes");
    }
    Script script;
    script.name = std::string(name);
    // Indexed directly by button number, hence the extra element. Storing the line instead of a
    // flag lets a later message point back to the press.
    int pressedAt[BUTTON_LIMIT + 1] = {}; // the line of each held button's press, 0: not held
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        ++lineNumber;
        std::size_t end = source.find('\n', start);
        std::string_view line = source.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A newline at the very end moves start to the source's size and ends the loop, so it does
        // not count as another empty line.
        start = end == std::string_view::npos ? source.size() : end + 1;
        // Accepts lines ending in CR LF. Only one carriage return is dropped, and before the
        // length check, so it does not count towards the limit.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.size() > MAX_SCRIPT_LINE) {
            return fail(lineNumber,
                        "the line is longer than " + std::to_string(MAX_SCRIPT_LINE) + " bytes");
        }
        if (line.find('\0') != std::string_view::npos) {
            return fail(lineNumber, "a NUL byte");
        }
        std::vector<Token> tokens;
        if (std::string reason = Tokenize(line, tokens); !reason.empty()) {
            return fail(lineNumber, reason);
        }
        // Blank and comment lines produce no command but have been counted, so line numbers in
        // messages match the file.
        if (tokens.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string reason = ParseCommand(tokens, command); !reason.empty()) {
            return fail(lineNumber, reason);
        }
        // A reference, so that a press or release below updates the table. Commands that use no
        // button also pick an entry here, but the conditions below leave it alone for them.
        int& held = pressedAt[command.button];
        const bool goesDown = command.op == ScriptOp::Press || command.op == ScriptOp::Click ||
                              command.op == ScriptOp::Drag;
        if (goesDown && held != 0) {
            return fail(lineNumber, std::string("the ") + ButtonWord(command.button) +
                                        " button is still held by the press on line " +
                                        std::to_string(held));
        }
        if (command.op == ScriptOp::Release && held == 0) {
            return fail(lineNumber, std::string("release of the ") + ButtonWord(command.button) +
                                        " button, which no press holds");
        }
        // Only press and release change the state, since a click or drag leaves the button as it
        // found it.
        if (command.op == ScriptOp::Press || command.op == ScriptOp::Release) {
            held = command.op == ScriptOp::Press ? lineNumber : 0;
        }
        script.commands.push_back(std::move(command));
    }
    out = std::move(script);
    return true;
}

bool LoadScript(const std::string& path, Script& out, std::string* error) {
    // Binary mode delivers the bytes unchanged on every platform; ParseScript deals with carriage
    // returns itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error != nullptr) {
            *error = "cannot open the script " + path + ": " + std::strerror(errno);
        }
        return false;
    }
    std::string source;
    char buffer[65536];
    // The last, partly filled read sets the fail state but still delivers bytes, so gcount keeps
    // the loop going for it. The next read delivers none and ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        source.append(buffer, static_cast<std::size_t>(file.gcount()));
        // Checked after each chunk, so an oversized or endless input is dropped at most one buffer
        // past the limit instead of filling memory.
        if (source.size() > MAX_SCRIPT_SIZE) {
            if (error != nullptr) {
                *error = path + ": the script is larger than " + std::to_string(MAX_SCRIPT_SIZE) +
                         " bytes";
            }
            return false;
        }
    }
    // Reaching the end of the file also leaves the stream in a failed state; bad() singles out a
    // real read error, so a partly read script is not parsed as if complete.
    if (file.bad()) {
        if (error != nullptr) {
            *error = "cannot read the script " + path;
        }
        return false;
    }
    return ParseScript(source, path, out, error);
}

} // namespace host
