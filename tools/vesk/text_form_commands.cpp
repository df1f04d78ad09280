// `vesk dump FILE [-o OUT.json]` and `vesk build IN.json... -o FILE [--backups N]`: a resource
// file as its text form and back (tools/textform/). Build reads and checks every text before it
// touches FILE, and writes FILE only through the storage's save, so a failure leaves FILE as it
// was. Several texts make one file, their entries in the order given: a directory named by more
// than one is made once, and any other path named twice is refused, so the parts of a file
// kept in separate texts cannot overwrite each other.
#include "tools/textform/text_form.hpp"
#include "tools/vesk/input_file.hpp"
#include "tools/vesk/tool.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace vesk::tool {

int DumpCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const auto output = arguments.options.find("-o");
    if (output != arguments.options.end() && RefuseSameFile(file, output->second))
        return 1;
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);
    nlohmann::json form;
    std::string error;
    if (!vesk::textform::Dump(storage, &form, &error))
        return Fail(file + ": " + error);
    const std::string text = form.dump(2) + "\n";
    if (output == arguments.options.end()) {
        HeldOutput out;
        out.Add(text);
        return out.Write();
    }
    return WriteOutput(output->second, text);
}

namespace {

// The text form in `input`, read and parsed; empty with the reason in `problem` otherwise.
bool ReadForm(const std::string& input, nlohmann::json* form, std::string* problem) {
    std::vector<std::uint8_t> bytes;
    if (const std::string reason = ReadInputFile(input, MAX_TEXT_FORM_FILE, &bytes);
        !reason.empty()) {
        *problem = input + ": cannot read: " + reason;
        return false;
    }
    std::string reason;
    if (!vesk::textform::ParseForm(std::string(bytes.begin(), bytes.end()), form, &reason)) {
        *problem = input + ": " + reason;
        return false;
    }
    return true;
}

// Appends the entries of `part` (read from `input`) to those of `whole`; `owners` maps every
// path taken so far to the text that named it.
bool MergeForm(const std::string& input, const nlohmann::json& part, nlohmann::json* whole,
               std::map<std::string, std::string>* owners, std::string* problem) {
    const auto entries = part.find("entries");
    if (!part.is_object() || entries == part.end() || !entries->is_array()) {
        *problem = input + ": not a text form of a resource file (no \"entries\" list)";
        return false;
    }
    for (const nlohmann::json& entry : *entries) {
        const auto path = entry.is_object() ? entry.find("path") : entry.end();
        if (!entry.is_object() || path == entry.end() || !path->is_string()) {
            (*whole)["entries"].push_back(entry); // the build names what is wrong with it
            continue;
        }
        const bool directory = entry.value("directory", false) == true;
        const auto [owner, isNew] = owners->emplace(path->get<std::string>(), input);
        if (!isNew && directory)
            continue;
        if (!isNew) {
            *problem = input + ": \"" + owner->first + "\" is also in " + owner->second;
            return false;
        }
        (*whole)["entries"].push_back(entry);
    }
    return true;
}

} // namespace

int BuildCommand(const Arguments& arguments) {
    const auto output = arguments.options.find("-o");
    if (output == arguments.options.end())
        return Fail("build needs -o FILE, the resource file to write");
    long backups = 0;
    if (!OptionNumber(arguments, "--backups", 0, VSK_STORAGE::MAX_BACKUPS, 0, &backups))
        return 1;
    for (const std::string& input : arguments.operands)
        if (RefuseSameFile(input, output->second))
            return 1;
    nlohmann::json form;
    std::string problem;
    std::map<std::string, std::string> owners;
    for (const std::string& input : arguments.operands) {
        nlohmann::json part;
        if (!ReadForm(input, &part, &problem))
            return Fail(problem);
        if (arguments.operands.size() == 1) {
            form = std::move(part); // the build itself names what is wrong with a lone text
            break;
        }
        if (form.is_null()) {
            form = part;
            form["entries"] = nlohmann::json::array();
        } else if (part.is_object() && (part.value("format", nlohmann::json()) != form["format"] ||
                                        part.value("version", nlohmann::json()) != form["version"]))
            return Fail(input + ": another format or version than " + arguments.operands[0]);
        if (!MergeForm(input, part, &form, &owners, &problem))
            return Fail(problem);
    }
    const std::string& file = output->second;
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (storage.error)
        return FailStorage(file, storage);
    std::string error;
    const std::string& named =
        arguments.operands.size() == 1 ? arguments.operands[0] : std::string("the texts");
    if (!vesk::textform::Build(form, storage, &error))
        return Fail(named + ": " + error);
    if (storage.Save(static_cast<int>(backups)) != 0)
        return FailStorage(file, storage);
    return 0;
}

} // namespace vesk::tool
