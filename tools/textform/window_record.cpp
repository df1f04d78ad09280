#include "tools/textform/window_record.hpp"

#include "framework/geometry.hpp"

#include <utility>

namespace vesk::textform {

using nlohmann::json;

namespace {

// ---- flag names ---------------------------------------------------------------------------------

using FLAG_NAMES = std::vector<std::pair<const char*, std::uint16_t>>;

const FLAG_NAMES objectFlagNames = {
    {"OF_CENTERED", OF_CENTERED},
    {"OF_RIGHT_ALIGNED", OF_RIGHT_ALIGNED},
    {"OF_FRAMED", OF_FRAMED},
    {"OF_STATIC_TEXT", OF_STATIC_TEXT},
    {"OF_READ_ONLY", OF_READ_ONLY},
    {"OF_SUPPORT", OF_SUPPORT},
    {"OF_MINICELL", OF_MINICELL},
    {"OF_UNANSWERED_AT_START", OF_UNANSWERED_AT_START},
    {"OF_INVALID_AT_START", OF_INVALID_AT_START},
    {"OF_FRAME_AREA", OF_FRAME_AREA},
    {"OF_NON_SELECTABLE", OF_NON_SELECTABLE},
    {"OF_SELECT_ALL_ON_ENTRY", OF_SELECT_ALL_ON_ENTRY},
    {"OF_PIXEL", OF_PIXEL},
};
const FLAG_NAMES advancedFlagNames = {{"AF_NON_CURRENT", AF_NON_CURRENT},
                                      {"AF_ROOT_BOUNDARY", AF_ROOT_BOUNDARY}};
const FLAG_NAMES windowFlagNames = {
    {"WF_NO_WRAP", WF_NO_WRAP},
    {"WF_MULTIPLE_SELECT", WF_MULTIPLE_SELECT},
    {"WF_OWNER_DRAW", WF_OWNER_DRAW},
    {"WF_AUTO_SORT", WF_AUTO_SORT},
    {"WF_MENU", WF_MENU},
    {"WF_AUTO_SELECT", WF_AUTO_SELECT},
    {"WF_NO_SCROLL_UPDATE", WF_NO_SCROLL_UPDATE},
};
const FLAG_NAMES attachFlagNames = {
    {"AT_LEFT", AT_LEFT},         {"AT_TOP", AT_TOP},           {"AT_RIGHT", AT_RIGHT},
    {"AT_BOTTOM", AT_BOTTOM},     {"AT_OPPOSITE", AT_OPPOSITE}, {"AT_STRETCH", AT_STRETCH},
    {"RC_CENTER_X", RC_CENTER_X}, {"RC_CENTER_Y", RC_CENTER_Y},
};
const FLAG_NAMES dimensionFlagNames = {{"DM_HEIGHT", DM_HEIGHT}, {"DM_WIDTH", DM_WIDTH}};

// Names when every set bit has one, else the number.
json FlagsToForm(std::uint16_t value, const FLAG_NAMES& names) {
    json list = json::array();
    std::uint16_t rest = value;
    for (const auto& [name, bit] : names)
        if (value & bit) {
            list.push_back(name);
            rest = static_cast<std::uint16_t>(rest & ~bit);
        }
    return rest ? json(value) : list;
}

const std::vector<std::pair<const char*, std::int16_t>> classNames = {
    {"UI_WINDOW_OBJECT", ID_WINDOW_OBJECT},
    {"UIW_WINDOW", ID_WINDOW},
    {"UI_GEOMETRY_MANAGER", ID_GEOMETRY_MANAGER},
    {"UI_ATTACHMENT", ID_ATTACHMENT},
    {"UI_DIMENSION_CONSTRAINT", ID_DIMENSION_CONSTRAINT},
    {"UI_RELATIVE_CONSTRAINT", ID_RELATIVE_CONSTRAINT},
};

// ---- reading ------------------------------------------------------------------------------------

// Bytes read with bounds; the first failure sticks and every later read answers 0.
struct READER {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    bool failed = false;

    std::uint16_t U16() {
        if (failed || bytes.size() - at < 2) {
            failed = true;
            return 0;
        }
        const std::uint16_t value = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
        return value;
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() {
        const std::uint32_t low = U16();
        const std::uint32_t high = U16();
        return static_cast<std::int32_t>(low | (high << 16));
    }
    std::string Str() {
        const std::uint16_t word = U16();
        // The high bit marks an encoding the text form does not model: no exact round trip.
        if (failed || (word & 0x8000) || bytes.size() - at < word) {
            failed = true;
            return {};
        }
        std::string text(bytes.begin() + static_cast<long>(at),
                         bytes.begin() + static_cast<long>(at + word));
        at += word;
        return text;
    }
};

bool DecodeObject(READER& in, std::int16_t classNumber, int depth, json* form);

void DecodeCommon(READER& in, json& object) {
    object["objectNumber"] = in.U16();
    object["objectName"] = Latin1ToUtf8(in.Str());
    object["flags"] = FlagsToForm(in.U16(), objectFlagNames);
    object["advancedFlags"] = FlagsToForm(in.U16(), advancedFlagNames);
    json region = json::array();
    for (int i = 0; i < 4; ++i)
        region.push_back(in.I16());
    object["region"] = region;
    object["helpTopic"] = in.I16();
    object["appFlags"] = in.U16();
    object["appStatus"] = in.U16();
    object["appDataName"] = Latin1ToUtf8(in.Str());
    object["callbackName"] = Latin1ToUtf8(in.Str());
}

bool DecodeConstraint(READER& in, std::int16_t classNumber, json& constraint) {
    constraint["targetNumber"] = in.U16();
    switch (classNumber) {
    case ID_ATTACHMENT:
        constraint["referenceNumber"] = in.U16();
        constraint["attachFlags"] = FlagsToForm(in.U16(), attachFlagNames);
        constraint["offset"] = in.I16();
        return true;
    case ID_DIMENSION_CONSTRAINT:
        constraint["dimensionFlags"] = FlagsToForm(in.U16(), dimensionFlagNames);
        constraint["maximum"] = in.I16();
        constraint["minimum"] = in.I16();
        return true;
    case ID_RELATIVE_CONSTRAINT:
        constraint["relativeFlags"] = FlagsToForm(in.U16(), attachFlagNames);
        constraint["numerator"] = in.I16();
        constraint["denominator"] = in.I16();
        constraint["offset"] = in.I16();
        return true;
    default:
        return false;
    }
}

json ClassToForm(std::int16_t classNumber) {
    for (const auto& [name, number] : classNames)
        if (number == classNumber)
            return name;
    return classNumber;
}

bool DecodeObject(READER& in, std::int16_t classNumber, int depth, json* form) {
    if (depth > UIW_WINDOW::MAX_LOAD_DEPTH)
        return false;
    json object;
    object["class"] = ClassToForm(classNumber);
    DecodeCommon(in, object);
    if (classNumber == ID_WINDOW) {
        const std::int16_t count = in.I16();
        if (count < 0)
            return false;
        json children = json::array();
        for (int i = 0; i < count && !in.failed; ++i) {
            json child;
            if (!DecodeObject(in, in.I16(), depth + 1, &child))
                return false;
            children.push_back(std::move(child));
        }
        object["objects"] = std::move(children);
        object["windowFlags"] = FlagsToForm(in.U16(), windowFlagNames);
        object["compareName"] = Latin1ToUtf8(in.Str());
    } else if (classNumber == ID_GEOMETRY_MANAGER) {
        const std::int16_t count = in.I16();
        if (count < 0)
            return false;
        json constraints = json::array();
        for (int i = 0; i < count && !in.failed; ++i) {
            const std::int16_t number = in.I16();
            json constraint;
            constraint["class"] = ClassToForm(number);
            if (!DecodeConstraint(in, number, constraint))
                return false;
            constraints.push_back(std::move(constraint));
        }
        object["constraints"] = std::move(constraints);
    } else if (classNumber != ID_WINDOW_OBJECT) {
        return false;
    }
    *form = std::move(object);
    return !in.failed;
}

// ---- writing ------------------------------------------------------------------------------------

struct WRITER {
    std::vector<std::uint8_t>* bytes;
    std::string* error;
    bool failed = false;

    void Fail(const std::string& sentence) {
        if (!failed)
            *error = sentence;
        failed = true;
    }
    void U16(std::uint32_t value) {
        bytes->push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes->push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    void I32(std::int32_t value) {
        U16(static_cast<std::uint32_t>(value) & 0xFFFF);
        U16(static_cast<std::uint32_t>(value) >> 16);
    }
    // A number field: an integer from `low` to `high`.
    long Number(const json& object, const char* field, long low, long high) {
        const auto found = object.find(field);
        if (found == object.end() || !found->is_number_integer()) {
            Fail(std::string("\"") + field + "\" must be an integer");
            return 0;
        }
        const long value = found->get<long>();
        if (value < low || value > high)
            Fail(std::string("\"") + field + "\" is out of range");
        return value;
    }
    void Signed(const json& object, const char* field) {
        U16(static_cast<std::uint32_t>(Number(object, field, -32768, 32767)) & 0xFFFF);
    }
    void Unsigned(const json& object, const char* field) {
        U16(static_cast<std::uint32_t>(Number(object, field, 0, 65535)));
    }
    void Flags(const json& object, const char* field, const FLAG_NAMES& names) {
        const auto found = object.find(field);
        if (found != object.end() && found->is_array()) {
            std::uint32_t value = 0;
            for (const json& name : *found) {
                bool known = false;
                for (const auto& [text, bit] : names)
                    if (name.is_string() && name.get<std::string>() == text) {
                        value |= bit;
                        known = true;
                    }
                if (!known)
                    Fail(std::string("\"") + field + "\" names an unknown flag: " + name.dump());
            }
            U16(value);
            return;
        }
        Unsigned(object, field);
    }
    void Str(const json& object, const char* field) {
        const auto found = object.find(field);
        std::string text;
        if (found == object.end() || !found->is_string() ||
            !Utf8ToLatin1(found->get<std::string>(), &text) || text.size() > 0x7FFF) {
            Fail(std::string("\"") + field + "\" must be a Latin-1 text");
            return;
        }
        U16(static_cast<std::uint32_t>(text.size()));
        bytes->insert(bytes->end(), text.begin(), text.end());
    }
    std::int16_t Class(const json& object) {
        const auto found = object.find("class");
        if (found != object.end() && found->is_string()) {
            for (const auto& [name, number] : classNames)
                if (found->get<std::string>() == name)
                    return number;
            Fail("unknown class " + found->dump());
            return 0;
        }
        return static_cast<std::int16_t>(Number(object, "class", -32768, 32767));
    }
};

void EncodeObject(WRITER& out, const json& object, int depth) {
    if (!object.is_object()) {
        out.Fail("a window object must be a JSON object");
        return;
    }
    if (depth > UIW_WINDOW::MAX_LOAD_DEPTH) {
        out.Fail("windows are nested too deeply");
        return;
    }
    const std::int16_t classNumber = out.Class(object);
    out.Unsigned(object, "objectNumber");
    out.Str(object, "objectName");
    out.Flags(object, "flags", objectFlagNames);
    out.Flags(object, "advancedFlags", advancedFlagNames);
    const auto region = object.find("region");
    if (region == object.end() || !region->is_array() || region->size() != 4) {
        out.Fail("\"region\" must be four integers");
        return;
    }
    for (int i = 0; i < 4; ++i)
        out.Signed(json{{"region", (*region)[static_cast<std::size_t>(i)]}}, "region");
    out.Signed(object, "helpTopic");
    out.Unsigned(object, "appFlags");
    out.Unsigned(object, "appStatus");
    out.Str(object, "appDataName");
    out.Str(object, "callbackName");
    const auto list = [&](const char* field) -> const json* {
        const auto found = object.find(field);
        if (found == object.end() || !found->is_array() || found->size() > 0x7FFF) {
            out.Fail(std::string("\"") + field + "\" must be a list");
            return nullptr;
        }
        return &*found;
    };
    if (classNumber == ID_WINDOW) {
        const json* children = list("objects");
        if (!children)
            return;
        out.U16(static_cast<std::uint32_t>(children->size()));
        for (const json& child : *children) {
            out.U16(static_cast<std::uint16_t>(out.Class(child)));
            EncodeObject(out, child, depth + 1);
        }
        out.Flags(object, "windowFlags", windowFlagNames);
        out.Str(object, "compareName");
    } else if (classNumber == ID_GEOMETRY_MANAGER) {
        const json* constraints = list("constraints");
        if (!constraints)
            return;
        out.U16(static_cast<std::uint32_t>(constraints->size()));
        for (const json& constraint : *constraints) {
            const std::int16_t number = constraint.is_object() ? out.Class(constraint) : 0;
            out.U16(static_cast<std::uint16_t>(number));
            out.Unsigned(constraint, "targetNumber");
            if (number == ID_ATTACHMENT) {
                out.Unsigned(constraint, "referenceNumber");
                out.Flags(constraint, "attachFlags", attachFlagNames);
                out.Signed(constraint, "offset");
            } else if (number == ID_DIMENSION_CONSTRAINT) {
                out.Flags(constraint, "dimensionFlags", dimensionFlagNames);
                out.Signed(constraint, "maximum");
                out.Signed(constraint, "minimum");
            } else if (number == ID_RELATIVE_CONSTRAINT) {
                out.Flags(constraint, "relativeFlags", attachFlagNames);
                out.Signed(constraint, "numerator");
                out.Signed(constraint, "denominator");
                out.Signed(constraint, "offset");
            } else {
                out.Fail("a constraint must be an attachment, dimension or relative constraint");
            }
        }
    } else if (classNumber != ID_WINDOW_OBJECT) {
        out.Fail("class " + std::to_string(classNumber) + " has no text form; store it raw");
    }
}

} // namespace

bool DecodeWindow(const std::vector<std::uint8_t>& bytes, json* form) {
    READER in{bytes};
    json result;
    json scale = json::array();
    for (int i = 0; i < 4; ++i)
        scale.push_back(in.I32());
    result["miniScale"] = scale;
    json window;
    if (!DecodeObject(in, ID_WINDOW, 0, &window) || in.at != bytes.size())
        return false;
    result["window"] = std::move(window);
    *form = std::move(result);
    return true;
}

bool EncodeWindow(const json& form, std::vector<std::uint8_t>* bytes, std::string* error) {
    WRITER out{bytes, error};
    const auto scale = form.find("miniScale");
    const auto window = form.find("window");
    if (scale == form.end() || !scale->is_array() || scale->size() != 4 || window == form.end()) {
        *error = "a window needs \"miniScale\" (four integers) and \"window\"";
        return false;
    }
    for (const json& value : *scale) {
        if (!value.is_number_integer() || value.get<long>() < INT32_MIN ||
            value.get<long>() > INT32_MAX) {
            *error = "\"miniScale\" must be four 32-bit integers";
            return false;
        }
        out.I32(static_cast<std::int32_t>(value.get<long>()));
    }
    EncodeObject(out, *window, 0);
    return !out.failed;
}

std::string Latin1ToUtf8(const std::string& text) {
    std::string utf8;
    for (const unsigned char c : text) {
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

bool Utf8ToLatin1(const std::string& text, std::string* latin1) {
    latin1->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            latin1->push_back(static_cast<char>(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            latin1->push_back(static_cast<char>(((c & 0x03) << 6) |
                                                (static_cast<unsigned char>(text[++i]) & 0x3F)));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace vesk::textform
