/*
 * Gives each test a headless harness with the admin scene loaded and run for one frame, its screen
 * and hints components already found. Tests fill the screen's fields and toggles by name, call the
 * components directly, then compare status text and files under the harness's data folder. A
 * derived SetUp has to call this one first, because the field helpers go through the screen
 * pointer it fills.
 */
#pragma once
// The scene "Admin" on a headless harness, its folders under the harness's data folder.
#include "core/app/app.h"
#include "engine/core/object.h"
#include "engine/testing/harness.h"
#include "publishing/admin_hints.h"
#include "publishing/admin_scene_builder.h"
#include "publishing/admin_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace publishing_test {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Files in a folder's Backup subfolder.
inline int BackupCount(const fs::path& folder) {
    // With no Backup folder the iterator constructor sets ec and gives the end iterator, so the
    // count is 0 and nothing is thrown.
    int n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / "Backup", ec)) {
        (void)entry;
        ++n;
    }
    return n;
}

class AdminSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Register(kAdminSceneName, BuildAdminScene);
        h.LoadScene(kAdminSceneName);
        ASSERT_TRUE(h.RunFrames(1));
        screen = engine::FindFirst<AdminScreen>();
        hints = engine::FindFirst<AdminHints>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(hints, nullptr);
    }

    fs::path Dir(const std::string& name) const {
        fs::path dir = h.dataDir() / name;
        fs::create_directories(dir);
        return dir;
    }

    void Set(std::string_view field, const fs::path& value) {
        screen->SetText(field, value.generic_string());
    }
    void Set(std::string_view field, const std::string& value) { screen->SetText(field, value); }
    void Switch(std::string_view toggle, bool on) {
        // A fatal assertion leaves this helper alone, not the calling test; here it keeps a
        // misspelt toggle name from being dereferenced.
        ASSERT_NE(screen->Toggle(toggle), nullptr) << toggle;
        screen->Toggle(toggle)->SetIsOn(on);
    }
    std::string StatusText() const { return screen->Status->text; }

    engine::testing::Harness h;
    AdminScreen* screen = nullptr;
    AdminHints* hints = nullptr;
};

}  // namespace publishing_test
