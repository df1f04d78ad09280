// `vesk ls` and `vesk tree`: directory listings in the form "d|- OBJECTID SIZE NAME".
#include "tools/vesk/tool.hpp"

#include "storage/directory.hpp"

#include <cstdio>
#include <memory>
#include <set>

namespace vesk::tool {

namespace {

struct Listed {
    std::string name;
    std::uint16_t objectID = 0;
    std::uint32_t inodeNumber = 0;
    ObjectInfo info;
};

// The entries of directory `path`, in directory order. 0, or the code of the failure.
int ReadListing(VSK_STORAGE_READ_ONLY& storage, const std::string& path, bool dots,
                std::vector<Listed>* entries) {
    const ObjectInfo directory = Probe(storage, path);
    if (directory.error)
        return directory.error;
    if (!directory.directory)
        return ENOTDIR;
    std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(
        storage.OpenDirectoryListing(ListingPath(path).c_str()));
    if (!listing)
        return storage.error ? storage.error : VSK_ERROR_INVALID;
    while (listing->ReadEntry()) {
        const std::string name = listing->name;
        if (!dots && (name == "." || name == ".."))
            continue;
        Listed entry;
        entry.name = name;
        entry.objectID = listing->objectID;
        entry.inodeNumber = listing->inodeNumber;
        entries->push_back(entry);
    }
    if (listing->error)
        return listing->error;
    listing.reset();
    // Sizes and kinds come from the inodes, after the listing has let go of the directory.
    for (Listed& entry : *entries)
        entry.info = Probe(storage, ChildPath(path, entry.name));
    return 0;
}

// One line of a listing. An entry whose inode cannot be read shows "?" for kind and size.
void PrintEntry(const Listed& entry, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (entry.info.error)
        std::printf("%s? %u ? %s\n", indent.c_str(), entry.objectID, entry.name.c_str());
    else
        std::printf("%s%c %u %u %s\n", indent.c_str(), entry.info.directory ? 'd' : '-',
                    entry.objectID, entry.info.size, entry.name.c_str());
}

// Reports the first entry that could not be read; 0 when all could.
int ReportUnreadable(const std::string& file, const std::string& directory,
                     const std::vector<Listed>& entries) {
    for (const Listed& entry : entries)
        if (entry.info.error)
            return FailAt(file, ChildPath(directory, entry.name), entry.info.error);
    return 0;
}

int Finish(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Fail(std::string("cannot write standard output: ") + ErrorText(errno));
    return status;
}

} // namespace

int ListCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string path =
        NormalPath(arguments.operands.size() > 1 ? arguments.operands[1] : "~");
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);
    std::vector<Listed> entries;
    if (const int failed = ReadListing(storage, path, arguments.flags.count("-a") > 0, &entries))
        return FailAt(file, path, failed);
    for (const Listed& entry : entries)
        PrintEntry(entry, 0);
    return Finish(ReportUnreadable(file, path, entries));
}

int TreeCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);

    // Depth first without recursion: a damaged file can nest deeply. A directory seen before
    // is shown but not entered again, so a directory loop cannot run on for ever.
    struct Frame {
        std::string path;
        std::vector<Listed> entries;
        std::size_t next = 0;
    };
    std::vector<Frame> stack(1);
    stack[0].path = "~";
    if (const int failed = ReadListing(storage, "~", false, &stack[0].entries))
        return FailAt(file, "~", failed);
    std::printf("~\n");
    std::set<std::uint32_t> seen{0};
    int status = 0;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.entries.size()) {
            stack.pop_back();
            continue;
        }
        const Listed entry = top.entries[top.next++];
        const std::string path = ChildPath(top.path, entry.name);
        PrintEntry(entry, static_cast<int>(stack.size()));
        if (entry.info.error) {
            if (status == 0)
                status = FailAt(file, path, entry.info.error);
            continue;
        }
        if (!entry.info.directory)
            continue;
        if (!seen.insert(entry.info.inodeNumber).second) {
            if (status == 0)
                status = Fail(file + ": " + path + ": " + ErrorText(VSK_ERROR_INVALID) +
                              " (the directory is reachable twice)");
            continue;
        }
        Frame child;
        child.path = path;
        if (const int failed = ReadListing(storage, path, false, &child.entries)) {
            if (status == 0)
                status = FailAt(file, path, failed);
            continue;
        }
        stack.push_back(std::move(child));
    }
    return Finish(status);
}

} // namespace vesk::tool
