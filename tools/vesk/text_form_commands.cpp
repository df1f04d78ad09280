// `vesk dump FILE [-o OUT.json]` and `vesk build IN.json -o FILE [--backups N]`: a resource
// file as its text form and back (tools/textform/). Build reads and checks the whole text
// before it touches FILE, and writes FILE only through the storage's save, so a failure
// leaves FILE as it was.
#include "tools/textform/text_form.hpp"
#include "tools/vesk/input_file.hpp"
#include "tools/vesk/tool.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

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

int BuildCommand(const Arguments& arguments) {
    const std::string& input = arguments.operands[0];
    const auto output = arguments.options.find("-o");
    if (output == arguments.options.end())
        return Fail("build needs -o FILE, the resource file to write");
    long backups = 0;
    if (!OptionNumber(arguments, "--backups", 0, VSK_STORAGE::MAX_BACKUPS, 0, &backups))
        return 1;
    if (RefuseSameFile(input, output->second))
        return 1;
    std::vector<std::uint8_t> bytes;
    if (const std::string problem = ReadInputFile(input, MAX_TEXT_FORM_FILE, &bytes);
        !problem.empty())
        return Fail(input + ": cannot read: " + problem);
    nlohmann::json form;
    std::string problem;
    if (!vesk::textform::ParseForm(std::string(bytes.begin(), bytes.end()), &form, &problem))
        return Fail(input + ": " + problem);
    const std::string& file = output->second;
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (storage.error)
        return FailStorage(file, storage);
    std::string error;
    if (!vesk::textform::Build(form, storage, &error))
        return Fail(input + ": " + error);
    if (storage.Save(static_cast<int>(backups)) != 0)
        return FailStorage(file, storage);
    return 0;
}

} // namespace vesk::tool
