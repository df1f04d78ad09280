// `vesk check`: the integrity checker over a storage file. Each problem is a line on standard
// output; the exit status says whether there were any.
#include "tools/vesk/tool.hpp"

#include "storage/check.hpp"

#include <cstdio>

namespace vesk::tool {

int CheckCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    std::vector<std::string> problems;
    if (const int failed = VSK_CheckStorageFile(file.c_str(), &problems))
        return FailAt(file, "", failed);
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    std::fflush(stdout);
    if (problems.empty()) {
        std::printf("%s: no problems found\n", file.c_str());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return Fail(file + ": the file is damaged (" + std::to_string(problems.size()) +
                (problems.size() == 1 ? " problem)" : " problems)"));
}

} // namespace vesk::tool
