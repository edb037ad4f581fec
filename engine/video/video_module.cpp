#include "engine/video/video_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace engine::video {

namespace {

// dlerror's text, without the path it starts with (the error names it once already).
std::string DlError(const std::string& path) {
    const char* text = dlerror();
    std::string why = text ? text : "unknown error";
    if (why.starts_with(path + ": "))
        why.erase(0, path.size() + 2);
    return why;
}

}  // namespace

const Module* OpenModule(const std::string& path, std::string& error) {
    const std::string prefix = "video support not found: " + path + ": ";
    // Never closed: FFmpeg's libraries keep threads and handlers of their own once used.
    // RTLD_NOW: a function the program does not export fails here, named, rather than
    // ending the process when it is first called mid-play.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = prefix + DlError(path);
        return nullptr;
    }
    auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, kModuleEntry));
    if (!entry) {
        error = prefix + DlError(path);
        return nullptr;
    }
    const Module* module = entry(kModuleVersion);
    if (!module)
        error = prefix + "the module was built for another version of the program";
    return module;
}

std::vector<std::string> ModuleCandidates() {
    // ZARVO_VIDEO_MODULE names the file alone (a module kept elsewhere, or none at all).
    if (const char* named = std::getenv("ZARVO_VIDEO_MODULE"); named && *named)
        return {named};
    std::vector<std::string> paths;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        paths.push_back((program.parent_path() / kModuleFile).string());
#ifdef ZARVO_VIDEO_MODULE_BUILT
    // The tests and benchmarks run from folders of their own in the build tree.
    if (paths.empty() || paths.front() != ZARVO_VIDEO_MODULE_BUILT)
        paths.push_back(ZARVO_VIDEO_MODULE_BUILT);
#endif
    return paths;
}

const Module* ProgramModule(std::string& error) {
    static std::once_flag once;
    static const Module* module = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        const std::vector<std::string> paths = ModuleCandidates();
        std::string path = paths.empty() ? std::string(kModuleFile) : paths.front();
        for (const std::string& candidate : paths) {
            std::error_code ec;
            if (std::filesystem::exists(candidate, ec)) {
                path = candidate;
                break;
            }
        }
        module = OpenModule(path, failure);
        if (module)
            Log::Info("video: FFmpeg loaded from {}", path);
        else
            Log::Error("{}", failure);
    });
    if (!module)
        error = failure;
    return module;
}

}  // namespace engine::video
