/*
 * Checks how a title text is spread over a fixed row of letter slots, and how a text prefab finds
 * its label. The fixture's scene gives the manager one prefab with its own label per slot; tests
 * set a text and compare all slots at once.
 */
#include "core/transitions/title_manager.h"

#include "core/ui/text_prefab.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/builders.h"
#include "tests/core/boot/overlay_test_env.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class TitleManagerTest : public overlay_test::OverlayTest {
  protected:
    // The scene is loaded in the constructor, so the manager and its slots are ready when a test
    // body begins.
    TitleManagerTest() {
        h.Register("Title", [this](engine::Scene&) {
            engine::Object* banner = engine::Object::Create("Title");
            manager = banner->AddComponent<TitleManager>();
            for (std::size_t i = 0; i < TitleManager::kLetterCount; ++i) {
                auto* slot = engine::ui::CreateElement("Slot" + std::to_string(i), banner);
                auto* prefab = slot->object()->AddComponent<ZarvoTitlePrefab>();
                // The dash marks a label nobody has written to, which sets it apart from one that
                // was cleared.
                prefab->Letter = engine::ui::CreateLabel("Letter", slot->object(), "-");
                manager->Letters[i] = prefab;
            }
        });
        h.LoadScene("Title");
    }

    std::array<std::string, TitleManager::kLetterCount> Shown() const {
        std::array<std::string, TitleManager::kLetterCount> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = manager->Letters[i] ? manager->Letters[i]->Letter->text : "(none)";
        return out;
    }

    TitleManager* manager = nullptr;
};

TEST_F(TitleManagerTest, OneCharacterPerSlotAndNothingPastTheText) {
    using Five = std::array<std::string, TitleManager::kLetterCount>;
    const std::pair<std::string, Five> cases[] = {
        {"ZARVO", {"Z", "A", "R", "V", "O"}},
        {"MOSZELX", {"M", "O", "S", "Z", "E"}},  // seven characters: the first five
        {"00420", {"0", "0", "4", "2", "0"}},
        {"12", {"1", "2", "", "", ""}},
        {"", {"", "", "", "", ""}},
        {"\xC3\x86"
         "B\xE2\x82\xAC"
         "D",
         {"\xC3\x86", "B", "\xE2\x82\xAC", "D", ""}},  // whole UTF-8
    };
    // The cases share one manager without a reset. "12" follows a full row, so its last three
    // slots must be actively emptied.
    for (const auto& [text, expected] : cases) {
        manager->SetCharacters(text);
        EXPECT_EQ(Shown(), expected) << text;
    }
}

TEST_F(TitleManagerTest, AnEmptySlotIsSkipped) {
    manager->Letters[2].reset();
    // The letter of the missing slot is dropped and not moved along: D still lands in slot 3.
    manager->SetCharacters("ABCDE");
    EXPECT_EQ(manager->Letters[1]->Letter->text, "B");
    EXPECT_EQ(manager->Letters[3]->Letter->text, "D");
}

TEST_F(TitleManagerTest, TextPrefabFindsItsOwnLabelWhenItStarts) {
    auto* label = engine::ui::CreateLabel("Fixed", nullptr, "Hello");
    auto* prefab = label->object()->AddComponent<TextPrefab>();
    EXPECT_EQ(prefab->LangCode, "UNSET");
    // The label is looked up at start and not when the component is added, hence the frame below.
    EXPECT_FALSE(prefab->TextLabel);
    h.RunFrames(1);
    EXPECT_EQ(prefab->TextLabel.get(), label);
}

}  // namespace
