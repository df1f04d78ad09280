// The header file: one guarded section per object of "~UI_HPP", holding the object's lines.
//
// A line is copied only when CheckHeaderLine accepts it as a constant definition, and a
// section only when its name can follow "USE_": the header is compiled into the application,
// so nothing a resource file stores may become a preprocessor line, a second statement or a
// continuation that swallows the next line. A constant defined twice in one section keeps its
// first line (a second would not compile).
#include "designer/files/code_generator.hpp"

#include "designer/files/code_names.hpp"
#include "storage/path.hpp"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <unordered_set>

using namespace vesk::codegen;

namespace {

const char DERIVED_OBJECTS[] = "DERIVED_OBJECTS";

// 64-bit FNV-1a: small, with no table, and enough to tell two states of one file apart.
constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ull;

} // namespace

bool DGN_CODE_GENERATOR::BuildHeader(std::string* text) {
    Reset();
    if (!storage) {
        errorText = "no resource file is open";
        return false;
    }
    if (IsStorageFile(HeaderPath()))
        return false;
    text->clear();
    const std::vector<std::string> sections = EntriesOf("~UI_HPP");
    for (const std::string& name : sections) {
        // Kept in memory, the derived objects replace the stored ones; storing them would have
        // moved them to the end of the directory, so their section is the last.
        if (derivedInMemory && name == DERIVED_OBJECTS)
            continue;
        if (progress)
            progress->Show(DGN_CODE_PROGRESS::MSG_HEADER_OBJECT, name.c_str());
        AppendSection(
            name,
            [&](const LineSink& take) {
                return ReadStrings("~UI_HPP~" + name, MAX_HEADER_LINE, take);
            },
            text);
    }
    if (derivedInMemory)
        AppendSection(
            DERIVED_OBJECTS,
            [&](const LineSink& take) {
                for (const std::string& line : derivedLines)
                    take(line);
                return true;
            },
            text);
    EndRefusals();
    return true;
}

void DGN_CODE_GENERATOR::AppendSection(const std::string& name, const LineSource& read,
                                       std::string* text) {
    if (Refusal refusal = CheckSectionName(name); !refusal.empty()) {
        Refuse("~UI_HPP: " + refusal + "; the object is left out");
        return;
    }
    // The generator's own section holds the ID_ constants of derived classes.
    const HeaderSection section =
        name == DERIVED_OBJECTS ? HeaderSection::DERIVED_OBJECTS : HeaderSection::CONSTANTS;
    *text += "#if defined(USE_" + name + ")\n";
    std::unordered_set<std::string> defined;
    const bool whole = read([&](const std::string& line) {
        HeaderConstant constant;
        Refusal refusal = CheckHeaderLine(line, &constant, section);
        if (refusal.empty() && defined.count(constant.name))
            refusal = "the constant " + constant.name + " is defined twice";
        if (!refusal.empty()) {
            Refuse("~UI_HPP~" + name + ": " + refusal + "; the line is left out");
            return;
        }
        defined.insert(constant.name);
        *text += line + "\n";
    });
    if (!whole)
        Refuse("~UI_HPP~" + name +
               ": a line longer than 256 characters (or damaged) ends the object");
    *text += "#endif\n\n";
}

std::string DGN_CODE_GENERATOR::StateStamp(const std::string& resourcePath) {
    std::ifstream in(resourcePath, std::ios::binary);
    if (!in)
        return "";
    std::uint64_t hash = FNV_OFFSET, size = 0;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * FNV_PRIME;
        size += static_cast<std::uint64_t>(in.gcount());
    }
    if (in.bad())
        return "";
    char numbers[80];
    std::snprintf(numbers, sizeof numbers, "%" PRIu64 " bytes, FNV-1a 64 %016" PRIx64, size, hash);
    return "// Made from \"" + BareFileName(resourcePath) + "\" of " + numbers + "\n";
}
