// `vesk ls` and `vesk tree`: directory listings in the form "d|- OBJECTID SIZE NAME". A
// listing is printed only when the whole of it could be read.
#include "tools/vesk/tool.hpp"

#include "storage/directory.hpp"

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

// One line of a listing, of an entry whose inode could be read.
std::string EntryLine(const Listed& entry, int depth) {
    return std::string(static_cast<std::size_t>(depth) * 2, ' ') +
           (entry.info.directory ? "d " : "- ") + std::to_string(entry.objectID) + " " +
           std::to_string(entry.info.size) + " " + entry.name + "\n";
}

// Reports the first entry that could not be read; 0 when all could.
int ReportUnreadable(const std::string& file, const std::string& directory,
                     const std::vector<Listed>& entries) {
    for (const Listed& entry : entries)
        if (entry.info.error)
            return FailAt(file, ChildPath(directory, entry.name), entry.info.error);
    return 0;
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
    if (const int failed = ReportUnreadable(file, path, entries))
        return failed;
    HeldOutput out;
    for (const Listed& entry : entries)
        out.Add(EntryLine(entry, 0));
    return out.Write();
}

int TreeCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);

    // Depth first without recursion: a damaged file can nest deeply. A directory reachable
    // twice is damage and ends the walk, so a directory loop cannot run on for ever.
    struct Frame {
        std::string path;
        std::vector<Listed> entries;
        std::size_t next = 0;
    };
    std::vector<Frame> stack(1);
    stack[0].path = "~";
    if (const int failed = ReadListing(storage, "~", false, &stack[0].entries))
        return FailAt(file, "~", failed);
    HeldOutput out;
    out.Add("~\n");
    std::set<std::uint32_t> seen{0};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.entries.size()) {
            stack.pop_back();
            continue;
        }
        const Listed entry = top.entries[top.next++];
        const std::string path = ChildPath(top.path, entry.name);
        if (entry.info.error)
            return FailAt(file, path, entry.info.error);
        out.Add(EntryLine(entry, static_cast<int>(stack.size())));
        if (!entry.info.directory)
            continue;
        if (!seen.insert(entry.info.inodeNumber).second)
            return Fail(file + ": " + path + ": " + ErrorText(VSK_ERROR_INVALID) +
                        " (the directory is reachable twice)");
        Frame child;
        child.path = path;
        if (const int failed = ReadListing(storage, path, false, &child.entries))
            return FailAt(file, path, failed);
        stack.push_back(std::move(child));
    }
    return out.Write();
}

} // namespace vesk::tool
