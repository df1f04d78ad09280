#include "host/backend/live_backend.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace host {
namespace {

using OpenFunction = Backend* (*)(int width, int height, int scale, const char* title,
                                  std::string* error);
constexpr const char* ENTRY = "VeskOpenSdlBackend";

std::filesystem::path ExecutableDirectory() {
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : self.parent_path();
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& directory) {
    auto [end, rest] = std::mismatch(directory.begin(), directory.end(), path.begin(), path.end());
    return end == directory.end();
}

// Where the module may be, in order. A program of the build tree takes the module built beside
// it, never an older installed one. Any other program first looks where an install puts the
// module relative to an installed program (so that a moved install still works), then where
// this library was configured to be installed, then in the build tree it came from (an
// application built against the build directory).
std::vector<std::filesystem::path> ModuleCandidates() {
    const std::filesystem::path built = VESK_SDL_MODULE_BUILT;
    const std::filesystem::path directory = ExecutableDirectory();
    if (!directory.empty() && IsInside(directory, VESK_BUILD_DIRECTORY)) {
        return {built};
    }
    std::vector<std::filesystem::path> candidates;
    if (!directory.empty()) {
        candidates.push_back((directory / VESK_SDL_MODULE_FROM_BINDIR).lexically_normal());
    }
    candidates.push_back(VESK_SDL_MODULE_INSTALLED);
    candidates.push_back(built);
    return candidates;
}

// The module's entry, loading the module the first time; null with `error` set.
OpenFunction LoadModule(std::string* error) {
    static OpenFunction entry = nullptr;
    if (entry != nullptr) {
        return entry;
    }
    std::string reasons;
    for (const std::filesystem::path& candidate : ModuleCandidates()) {
        std::error_code failed;
        if (!std::filesystem::is_regular_file(candidate, failed)) {
            continue;
        }
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = ::dlerror();
            reasons += std::string("; ") + (why != nullptr ? why : candidate.c_str());
            continue;
        }
        entry = reinterpret_cast<OpenFunction>(::dlsym(module, ENTRY));
        if (entry != nullptr) {
            return entry;
        }
        reasons += "; " + candidate.string() + " has no " + ENTRY;
        ::dlclose(module);
    }
    if (error != nullptr) {
        *error = "the live back end (vesk-sdl.so) is not installed" + reasons;
    }
    return nullptr;
}

} // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<Backend> OpenLiveBackend(Size screen, int scale, const std::string& title,
                                         std::string* error) {
    OpenFunction open = LoadModule(error);
    if (open == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<Backend>(open(screen.width, screen.height, scale, title.c_str(), error));
}

} // namespace host
