// Help context numbers (help_numbers.hpp).
#include "designer/help/help_numbers.hpp"

#include "designer/text/kept_directory.hpp"
#include "designer/text/text_storage.hpp"
#include "storage/directory.hpp"
#include "storage/storage.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

// Scans the help directory for its largest object identifier and counts up from there, scanning
// again only while the count is 0.
std::uint16_t DGN_LargestHelpNumber(VSK_STORAGE_READ_ONLY& file) {
    vesk::textfile::KeptDirectory kept(file);
    if (!vesk::textfile::EnterDirectory(file, vesk::textfile::HELP_DIRECTORY))
        return 0;
    std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(file.OpenDirectoryListing("."));
    file.error = 0;
    std::uint16_t largest = 0;
    if (!listing)
        return largest;
    while (listing->ReadEntry())
        if (std::strcmp(listing->name, ".") != 0 && std::strcmp(listing->name, "..") != 0)
            largest = std::max(largest, listing->objectID);
    return largest;
}

std::uint16_t DGN_HELP_NUMBERS::Next(VSK_STORAGE_READ_ONLY& file) {
    // With 41 as the largest identifier the first call gives 42 and the next 43; an empty
    // directory starts at 1.
    if (lastHelpNumber_ == 0)
        lastHelpNumber_ = DGN_LargestHelpNumber(file);
    // The count stays at its maximum, so later calls also give 0 instead of wrapping.
    if (lastHelpNumber_ == UINT16_MAX)
        return 0;
    return ++lastHelpNumber_;
}
