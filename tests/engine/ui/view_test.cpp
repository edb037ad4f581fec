// Animated views: show and hide on the clock, finished events, disabling at the end of a
// hide, instant changes and reversing midway.
#include "engine/ui/view.h"
#include "engine/core/time.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;

// Plays a view's show and hide animations and checks its alpha or placement, its finished events
// and whether its object stays active. The constructor puts one panel on a canvas and gives both
// animations a linear 0.5 s, which is 10 frames. Both events go through Note, which adds the
// number of frames since the fixture was built, so "hidden@10" means that a hide begun at once
// ended on time.
class UiViewTest : public uitest::UiTest {
  protected:
    UiViewTest() {
        Canvas* canvas = CreateCanvas("Canvas");
        panel = CreateElement("Panel", canvas->object());
        panel->SetAnchoredPosition({10, 20});
        view = panel->object()->AddComponent<UIView>();
        for (auto* a : {&view->showAnimation, &view->hideAnimation}) {
            a->duration = 0.5;
            a->ease = Ease::Linear;
        }
        view->onShowFinished.Add([this] { Note("shown"); });
        view->onHideFinished.Add([this] { Note("hidden"); });
    }
    void Note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(Time::frameCount() - start));
    }
    // Dereferences the component directly, so the panel must have a CanvasGroup by the time this
    // is called.
    float Alpha() const { return panel->object()->GetComponent<CanvasGroup>()->alpha; }

    RectTransform* panel = nullptr;
    UIView* view = nullptr;
    std::vector<std::string> events;
    // Initialised after the base class has built the harness and before the constructor's body
    // runs.
    std::int64_t start = Time::frameCount();
};

TEST_F(UiViewTest, HideFinishesAfterItsDurationAndLeavesTheViewInactive) {
    view->Hide();
    EXPECT_TRUE(view->isHiding());
    h.RunFrames(5);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    // The object must stay active while it fades; it is switched off only when the hide ends.
    EXPECT_TRUE(panel->object()->activeSelf());
    h.RunFrames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden@10"}));
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(panel->object()->activeSelf());
    view->Hide();  // already hidden: nothing
    h.RunFrames(20);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(UiViewTest, ShowPlaysFromTheHiddenStateAndFiresOnceAtTheEnd) {
    view->InstantHide();
    // The event comes from within the call, before any frame has run, hence frame 0.
    EXPECT_EQ(events, (std::vector<std::string>{"hidden@0"}));
    EXPECT_FALSE(panel->object()->activeSelf());
    view->Show();
    EXPECT_TRUE(panel->object()->activeSelf());
    // Already at the hidden state before the first frame, so the panel does not flash at full
    // alpha.
    EXPECT_FLOAT_EQ(Alpha(), 0);
    h.RunFrames(10);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(view->isVisible());
    view->Show();  // already visible: nothing
    h.RunFrames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden@0", "shown@10"}));
}

TEST_F(UiViewTest, ShowWhileHidingTurnsBackFromWhereItIs) {
    view->Hide();
    h.RunFrames(4);  // alpha 0.6
    view->Show();
    EXPECT_TRUE(view->isShowing());
    h.RunFrames(5);  // 0.6 -> 1 over 0.5 s: halfway
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    h.RunFrames(5);
    // Turning back takes the full 0.5 s again, whatever distance is left: 4 frames of hiding plus
    // 10 of showing.
    EXPECT_EQ(events, (std::vector<std::string>{"shown@14"}));  // the hide never finished
    EXPECT_TRUE(panel->object()->activeSelf());
}

TEST_F(UiViewTest, SlideAndScaleReturnToTheShownPlace) {
    view->showAnimation = {false, true, true, 0.5, 0, Ease::Linear, 0, {0, 0, 1}, {0, -100}};
    view->hideAnimation = view->showAnimation;
    // Keeps the object active after the hide, so the test can look at the hidden placement.
    view->disableOnHide = false;
    view->Hide();
    h.RunFrames(10);
    EXPECT_TRUE(panel->object()->activeSelf());
    // The offset is added to the panel's own place: 20 - 100 = -80.
    EXPECT_EQ(panel->anchoredPosition(), (Vec2{10, -80}));
    EXPECT_EQ(panel->object()->transform.localScale, (Vec3{0, 0, 1}));
    view->Show();
    h.RunFrames(5);
    // Halfway back from -80 to 20.
    EXPECT_EQ(panel->anchoredPosition(), (Vec2{10, -30}));
    h.RunFrames(5);
    EXPECT_EQ(panel->anchoredPosition(), (Vec2{10, 20}));
    EXPECT_EQ(panel->object()->transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(events, (std::vector<std::string>{"hidden@10", "shown@20"}));
}

TEST_F(UiViewTest, InstantChangesFinishAtOnceAndStopARunningAnimation) {
    view->Hide();
    h.RunFrames(3);
    // Replaces the hide after 3 of its 10 frames; the 20 frames run below would be enough for it
    // to end if it were still going.
    view->InstantShow();
    EXPECT_EQ(events, (std::vector<std::string>{"shown@3"}));
    EXPECT_FLOAT_EQ(Alpha(), 1);
    h.RunFrames(20);
    EXPECT_EQ(events.size(), 1u);  // the hide that was running does not finish later
    EXPECT_TRUE(view->isVisible());
}

}  // namespace
