#pragma once
// A test's hook into the async file worker's writes (AsyncFile::SetBeforeRenameHookForTests),
// removed when the guard goes: a failed assertion never leaves a hook behind that calls into
// a finished test. Declare the guard after what the hook uses, so it goes first.
#include "engine/core/async_file.h"

#include <filesystem>
#include <functional>

namespace engine::testing {

class BeforeRenameHook {
  public:
    using Hook =
        std::function<void(const std::filesystem::path& part, const std::filesystem::path& target)>;
    explicit BeforeRenameHook(Hook hook) {
        AsyncFile::SetBeforeRenameHookForTests(std::move(hook));
    }
    // Waits for a call under way to end.
    ~BeforeRenameHook() { AsyncFile::SetBeforeRenameHookForTests(nullptr); }
    BeforeRenameHook(const BeforeRenameHook&) = delete;
    BeforeRenameHook& operator=(const BeforeRenameHook&) = delete;
};

}  // namespace engine::testing
