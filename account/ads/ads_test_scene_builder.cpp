/*
 * Builds the scene in code: a canvas with two columns, the choices on the left and the buttons on
 * the right. The dropdowns and toggles are stored in the AdsDisplayTest component, which reads
 * them when a button is pressed. A second object carries UADS and its two buttons, which do not go
 * through that component. The option lists are tied to the settings by position, so their order is
 * part of the behaviour.
 */
#include "account/ads/ads_test_scene_builder.h"

#include "account/ads/ads_display_test.h"
#include "account/ads/uads.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout_mark.h"

#include <string>
#include <vector>

namespace {

namespace ui = engine::ui;

// Layout, in units of the reference screen: one column of controls.
constexpr engine::Vec2 kReference{1920, 1080};
constexpr engine::Vec2 kControlSize{600, 70};
// Rows are 85 apart and controls 70 high, which leaves a gap of 15; the columns are 680 apart and
// 600 wide, which leaves 80.
constexpr float kTop = 420;
constexpr float kStep = 85;
constexpr float kColumnX = -340;
constexpr float kButtonsX = 340;

// Row 0 lies at y = 420, row 3 at 420 - 255 = 165 and row 6 at -90.
engine::Vec2 Row(float x, int row) {
    return {x, kTop - kStep * static_cast<float>(row)};
}

ui::Dropdown* AddDropdown(engine::Object* parent, const char* name,
                          std::vector<std::string> options, int row) {
    ui::Dropdown* dd = ui::CreateDropdown(name, parent, std::move(options));
    ui::RectOf(dd->object())->Place({0.5f, 0.5f}, kControlSize, Row(kColumnX, row));
    return dd;
}

ui::Toggle* AddToggle(engine::Object* parent, const char* name, const char* caption, int row) {
    ui::Toggle* t = ui::CreateToggle(name, parent, caption);
    ui::RectOf(t->object())->Place({0.5f, 0.5f}, kControlSize, Row(kColumnX, row));
    return t;
}

// Buttons share the row numbers of the left column, so row 0 here stands beside the first
// dropdown. The handler may be any callable that onClick accepts.
template <typename F>
void AddButton(engine::Object* parent, const char* name, const char* caption, int row, F onClick) {
    ui::Button* b = ui::CreateButton(name, parent, caption);
    ui::RectOf(b->object())->Place({0.5f, 0.5f}, kControlSize, Row(kButtonsX, row));
    b->onClick.Add(std::move(onClick));
}

}  // namespace

void BuildAdsTestScene(engine::Scene&) {
    engine::Object::Create("Main Camera");
    ui::Canvas* canvas = ui::CreateCanvas("AdsTestCanvas", 0, kReference);
    engine::Object* root = canvas->object();

    engine::Object* screen = engine::Object::Create("AdsDisplayTest", root);
    auto* test = screen->AddComponent<AdsDisplayTest>();
    // Its choices are read when an advert is asked for.
    ui::MarkForm(screen);
    // The index is the network number that the manager's InitNetwork switches on: 0 Unity, 1
    // AdMob, 2 Multi, 3 the test link.
    test->AdNetwork_DD =
        AddDropdown(screen, "AdNetwork_DD", {"Unity", "AdMob", "Multi", "TestHarness"}, 0);
    // The index is what MultiAdsLink takes as its priority: 0 tries the engine's adverts first, 1
    // the mobile ones, 2 takes turns. Other networks do not need it.
    test->AdPriortyNetwork_DD = AddDropdown(
        screen, "AdPriortyNetwork_DD", {"Engine ads first", "Mobile ads first", "Alternate"}, 1);
    test->AdStartNetwork_DD =
        AddDropdown(screen, "AdStartNetwork_DD", {"Unity", "AdMob", "Multi"}, 2);
    // The same order as AdMobPublishers, from All = 0 to ChartBoost = 5, because the index is cast
    // to it.
    test->AdMobPublisher_DD =
        AddDropdown(screen, "AdMobPublisher_DD",
                    {"All", "AdMob", "UnityG", "AdColony", "Vungle", "ChartBoost"}, 3);
    test->AdTestModeTog = AddToggle(screen, "AdTestModeTog", "Test mode", 4);
    test->AdUseRewardedTog = AddToggle(screen, "AdUseRewardedTog", "Rewarded", 5);
    ui::Label* ready = ui::CreateLabel("AdreadyText", screen, "");
    ui::RectOf(ready->object())->Place({0.5f, 0.5f}, kControlSize, Row(kColumnX, 6));
    test->AdreadyText = ready;

    // The handlers hold a Ref and test it on each click, so a button does nothing once its
    // component is no longer there.
    engine::Ref<AdsDisplayTest> t = test;
    AddButton(screen, "InitNetwork", "Init network", 0, [t] {
        if (t)
            t->InitNetwork();
    });
    AddButton(screen, "RequestRewardBasedVideo", "Request advert", 1, [t] {
        if (t)
            t->RequestRewardBasedVideo();
    });
    AddButton(screen, "ShowRewardBasedVideo", "Show advert", 2, [t] {
        if (t)
            t->ShowRewardBasedVideo();
    });
    AddButton(screen, "CloseApp", "Close", 3, [t] {
        if (t)
            t->CloseApp();
    });

    engine::Object* check = engine::Object::Create("UADS", root);
    auto* uads = check->AddComponent<UADS>();
    engine::Ref<UADS> u = uads;
    // Row 4 stays empty in this column, which sets the two engine-ads buttons apart from the four
    // above.
    AddButton(check, "ShowAd", "Engine ads: default", 5, [u] {
        if (u)
            u->ShowAd();
    });
    AddButton(check, "ShowRewardedVideo1", "Engine ads: rewarded", 6, [u] {
        if (u)
            u->ShowRewardedVideo1();
    });
}
