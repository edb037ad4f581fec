// Pointer routing: the top-most element gets the tap; backdrops, inactive and
// non-interactable controls; press-and-release; listener removal.
#include "engine/core/input.h"
#include "engine/testing/cases.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/modal.h"
#include "engine/ui/testing.h"
#include "ui_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ::engine::testing::PrintTo;

using namespace engine;
using namespace engine::ui;
namespace uit = engine::ui::testing;

// Two overlapping buttons: "Above" is the later sibling, so it lies on top where they meet.
// Below spans x 100..300, Above x 200..400, both y 100..200 (pixels: no scaler).
class UiHitTest : public uitest::UiTest {
  protected:
    UiHitTest() {
        canvas = CreateCanvas("Canvas");
        below = Make("Below", {100, 100});
        above = Make("Above", {200, 100});
    }
    Button* Make(const std::string& name, Vec2 at) {
        Button* b = CreateButton(name, canvas->object(), name);
        RectOf(b->object())->Place({0, 0}, {200, 100}, at);
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    Canvas* canvas = nullptr;
    Button *below = nullptr, *above = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiHitTest, TheTopButtonGetsTheTapAndThePointerIsMarkedOverUI) {
    h.Tap(250, 150);  // where they overlap
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above"}));
    EXPECT_TRUE(Input::PointerOverUI(Input::kMouse));
    h.Tap(150, 150);  // Below only
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
    h.Tap(600, 600);  // nothing there
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_FALSE(Input::PointerOverUI(Input::kMouse));
    EXPECT_EQ(EventSystem::RaycastTop({250, 150}), above->object());
}

TEST_F(UiHitTest, AHigherCanvasWinsOverLaterSiblings) {
    Canvas* front = CreateCanvas("Front", 10);
    Button* b = CreateButton("Front Button", front->object(), "x");
    RectOf(b->object())->Place({0, 0}, {100, 100}, {120, 100});
    b->onClick.Add([this] { clicks.push_back("Front"); });
    front->object()->SetAsFirstSibling();  // root order does not matter, the sorting order does
    h.Tap(150, 150);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front"}));
}

struct BlockCase {
    const char* what;
    std::function<void(Button* above)> setup;
    std::vector<std::string> clicks;  // after a tap where the buttons overlap
};

class UiHitBlocking : public UiHitTest, public ::testing::WithParamInterface<BlockCase> {};

INSTANTIATE_TEST_SUITE_P(
    States, UiHitBlocking,
    ::testing::Values(
        BlockCase{"inactive: not hit, the one below gets it",
                  [](Button* b) { b->object()->SetActive(false); },
                  {"Below"}},
        BlockCase{
            "not interactable: hit, nobody clicks", [](Button* b) { b->interactable = false; }, {}},
        BlockCase{"group not interactable: hit, nobody clicks",
                  [](Button* b) { b->object()->AddComponent<CanvasGroup>()->interactable = false; },
                  {}},
        BlockCase{
            "group lets pointers through",
            [](Button* b) { b->object()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
            {"Below"}},
        BlockCase{"button component disabled: its parent canvas takes nothing",
                  [](Button* b) { b->SetEnabled(false); },
                  {}}),
    ::engine::testing::CaseName());

TEST_P(UiHitBlocking, TapAtTheOverlap) {
    GetParam().setup(above);
    h.Tap(250, 150);
    EXPECT_EQ(clicks, GetParam().clicks) << GetParam().what;
    EXPECT_EQ(uit::Press("Above"), GetParam().clicks == std::vector<std::string>{"Above"});
}

TEST_F(UiHitTest, AModalBackdropBlocksEverythingBelowItsDialog) {
    Image* dialog = CreateImage("Dialog", canvas->object());
    RectOf(dialog->object())->Place({0, 0}, {300, 200}, {500, 300});
    Button* ok = CreateButton("OK", dialog->object(), "OK");
    ok->onClick.Add([this] { clicks.push_back("OK"); });
    const int key = Modal::Open(dialog->object());
    ASSERT_TRUE(Modal::IsOpen(key));
    EXPECT_EQ(Modal::Backdrop(key)->SiblingIndex() + 1, dialog->object()->SiblingIndex());

    h.Tap(250, 150);
    EXPECT_FALSE(uit::Press("Below"));
    EXPECT_TRUE(uit::Press("Dialog/OK"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(Input::PointerOverUI(Input::kMouse));  // the backdrop is interface too

    EXPECT_TRUE(Modal::Close(key));
    EXPECT_FALSE(Modal::Close(key));
    EXPECT_TRUE(uit::Press("Above"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"OK", "Above"}));
}

TEST_F(UiHitTest, AClickNeedsPressAndReleaseOverTheSameButton) {
    // Pressed on Above, released over Below: no click.
    Input::PointerDown(Input::kMouse, {350, 150});
    h.RunFrames(1);
    Input::PointerMove(Input::kMouse, {150, 150});
    Input::PointerUp(Input::kMouse, {150, 150});
    h.RunFrames(1);
    // Pressed on empty space, released on Below: no click either.
    Input::PointerDown(0, {50, 50});
    h.RunFrames(1);
    Input::PointerUp(0, {150, 150});
    h.RunFrames(1);
    EXPECT_TRUE(clicks.empty());
    // Two fingers at once, each on its own button.
    Input::PointerDown(0, {150, 150});
    Input::PointerDown(1, {350, 150});
    h.RunFrames(1);
    Input::PointerUp(1, {350, 150});
    Input::PointerUp(0, {150, 150});
    h.RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(UiHitTest, ListenersCanBeRemovedByTheirToken) {
    int second = 0;
    EventToken token = above->onClick.Add([&] { ++second; });
    EXPECT_TRUE(uit::Press("Above"));
    EXPECT_TRUE(above->onClick.Remove(token));
    EXPECT_TRUE(uit::Press("Above"));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(clicks.size(), 2u);
    // A listener that removes every listener while the click runs.
    above->onClick.Add([&] { above->onClick.Clear(); });
    EXPECT_TRUE(uit::Press("Above"));
    EXPECT_TRUE(above->onClick.Empty());
}

TEST_F(UiHitTest, APressSelectsTheControlAndEmptySpaceDeselects) {
    EXPECT_FALSE(uit::Press("Below"));  // its centre lies under Above
    EXPECT_EQ(EventSystem::selected(), above);
    EventSystem::Tap({700, 600});
    EXPECT_EQ(EventSystem::selected(), nullptr);
    EXPECT_FALSE(uit::Press("Missing"));
}

}  // namespace
