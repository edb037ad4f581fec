// The program's scene "Admin": the developer dialog's button opens it and its return button
// goes back to the main menu.
#include "app/scenes.h"
#include "core/dialogs/dialog_display.h"
#include "core/dialogs/dialog_display_builder.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/ui/testing.h"
#include "publishing/admin_screen.h"

#include <gtest/gtest.h>

namespace {

// A bare Start scene supplies only the dialog display; ShowAdminScreen() then leads to the Admin
// scene, and its ReturnButton to the main menu, both through the program's own scene
// registrations.
TEST(AdminSceneRoadTest, TheDeveloperDialogOpensItAndItsReturnButtonGoesBackToTheMenu) {
    engine::testing::Harness h;
    // Registrations are shared by the whole process, so they are emptied before the program's are
    // added and again at the end, leaving none for later tests.
    engine::Scenes::ClearRegistrations();
    zarvo::RegisterScenes();
    h.Register("Start", [](engine::Scene&) { CreateDialogDisplay(); });
    h.LoadScene("Start");
    ASSERT_TRUE(h.RunFrames(1));
    auto* dialogs = engine::FindFirst<DialogDisplay>();
    ASSERT_NE(dialogs, nullptr);
    dialogs->ShowAdminScreen();
    ASSERT_TRUE(h.RunUntil([] { return engine::FindFirst<AdminScreen>() != nullptr; }, 1));
    EXPECT_EQ(engine::Scenes::Active()->name(), "Admin");
    ASSERT_TRUE(engine::ui::testing::Press("ReturnButton"));
    EXPECT_TRUE(h.RunUntil(
        [] {
            // Polled on every check, so a moment without an active scene counts as "not there yet"
            // instead of dereferencing null.
            return engine::Scenes::Active() &&
                   engine::Scenes::Active()->name() == "Zarvo Main Menu";
        },
        5));
    engine::Scenes::ClearRegistrations();
}

}  // namespace
