// `vesk gen`: the designer's code generation without the designer, for build scripts. It
// writes FILE's source and header beside it from the library's object table. FILE is opened
// read-only and never changed: a build must not change its input. The derived-class objects
// that the designer stores on save ("DERIVE_TABLE", "~UI_HPP~DERIVED_OBJECTS") are made in
// memory only, and the header shows them as a save would have.
//
// All or nothing: both texts are made and written to new files first, and only then are the
// new files renamed into place. A failure before that point leaves any earlier generated files
// as they were. Names and lines the generator refuses are warnings: the files are still
// written without them.
#include "tools/vesk/tool.hpp"

#include "controls/object_table.hpp"
#include "designer/files/code_generator.hpp"
#include "storage/output_file.hpp"

#include <cstdio>
#include <memory>

namespace vesk::tool {

int GenCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const bool sourceOnly = arguments.flags.count("--source-only") != 0;
    const bool headerOnly = arguments.flags.count("--header-only") != 0;
    if (sourceOnly && headerOnly)
        return Fail("gen: --source-only and --header-only exclude each other");

    VSK_STORAGE storage(file.c_str(), STORAGE_READ);
    if (storage.error)
        return FailAt(file, "", storage.error);
    DGN_CODE_GENERATOR generator(&storage, VSK_LibraryObjectTable(),
                                 DGN_CODE_GENERATOR::OutputBaseOf(storage));
    // The source step runs even for --header-only: it makes the derived-class lines that the
    // header's last section shows.
    std::string source, header;
    if (!generator.BuildSource(&source, DGN_DERIVED_OBJECTS::KEEP_IN_MEMORY))
        return Fail(file + ": " + generator.ErrorText());
    std::vector<std::string> warnings = generator.Refusals();
    if (!sourceOnly) {
        if (!generator.BuildHeader(&header))
            return Fail(file + ": " + generator.ErrorText());
        header = DGN_CODE_GENERATOR::StateStamp(storage.HostPath()) + header;
        warnings.insert(warnings.end(), generator.Refusals().begin(), generator.Refusals().end());
    }

    std::unique_ptr<VSK_OUTPUT_FILE> sourceFile, headerFile;
    std::string error;
    if (!headerOnly) {
        sourceFile = std::make_unique<VSK_OUTPUT_FILE>(generator.SourcePath());
        if (!sourceFile->Prepare(source, &error))
            return Fail(error);
    }
    if (!sourceOnly) {
        headerFile = std::make_unique<VSK_OUTPUT_FILE>(generator.HeaderPath());
        if (!headerFile->Prepare(header, &error))
            return Fail(error);
    }
    if ((sourceFile && !sourceFile->Commit(&error)) || (headerFile && !headerFile->Commit(&error)))
        return Fail(error);
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "vesk: %s: warning: %s\n", file.c_str(), warning.c_str());
    return 0;
}

} // namespace vesk::tool
