/*
 * Builds a row of four buttons over the main menu and starts the video-grid scene from them.
 * AddMoszelAddVidPanel creates the panel hidden and hands it to the component, whose start-up
 * routine decides whether it shows and, if so, lifts the grid's lower edge to make room. A click
 * reaches one of the Open methods, which differ in the load type and rotation flag they pass to
 * App.
 */
#include "moszel/moszel_add_vid.h"

#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/settings/current_settings.h"
#include "data/content/current_game.h"
#include "engine/ui/builders.h"
#include "menu/main_menu_layout.h"

#include <string>

namespace {

namespace ui = engine::ui;

constexpr const char* kMenuCanvasName = "MenuCanvas";
constexpr engine::Vec2 kButtonSize{200, 70};
// The row of add-video buttons, centred above the menu's bottom bar.
constexpr engine::Vec2 kAddRowSize{880, 90};
constexpr float kAddRowGap = 20;
constexpr float kAddRowBottom = menu_layout::kControlsHeight + kAddRowGap;

void Load(CurrentGame::CGLoadType type, bool fullRotation) {
    App::LoadMoszelAddNew(static_cast<int>(type), fullRotation);
}

}  // namespace

void MoszelAddVid::Start() {
    StartRoutine(ShowWhenAllowed());
}

engine::Routine MoszelAddVid::ShowWhenAllowed() {
    // GridArea is looked up by name below, so the wait gives menu objects created in this same
    // frame time to exist.
    co_await engine::NextFrame();
    if (!AddOptionsPanel)
        co_return;
    const bool shown = App::CurrMainCamera && App::CSI->MZMainMenuAddVidButt &&
                       KWSetup::CurrentKWGame != KWGames::Zarvo;
    AddOptionsPanel->SetActive(shown);
    // The grid ends above the row, so the row covers no tile.
    if (engine::Object* area = engine::Object::Find(std::string(kMenuCanvasName) + "/GridArea");
        area && shown) {
        auto* r = ui::RectOf(area);
        // Only the lower edge moves, to kControlsHeight + 20 + 90 + 20: the bar, a gap, the row
        // and another gap.
        r->SetOffsetMin({r->offsetMin().x, kAddRowBottom + kAddRowSize.y + kAddRowGap});
    }
}

void MoszelAddVid::OpenMoszelAddYouTube() {
    Load(CurrentGame::CGLoadType::AddMZVidYT, true);
}

void MoszelAddVid::OpenMoszelAddGallery() {
    Load(CurrentGame::CGLoadType::AddMZVidGal, true);
}

void MoszelAddVid::OpenMoszelAddFileBrowser() {
    Load(CurrentGame::CGLoadType::AddMZVidFB, true);
}

void MoszelAddVid::OpenMoszelWebCam() {
    KWScreenOrientationManager::ForceSameScreenRotationOnly();
    Load(CurrentGame::CGLoadType::MZCam, false);
}

MoszelAddVid* AddMoszelAddVidPanel(engine::Scene&) {
    // On the menu's own canvas, over its grid and under the panels and dialogs it opens.
    engine::Object* canvas = engine::Object::Find(kMenuCanvasName);
    if (!canvas)
        canvas =
            ui::CreateCanvas("MoszelAddVidCanvas", menu_layout::kMenuOrder, menu_layout::kReference)
                ->object();
    engine::Object* holder = engine::Object::Create("MoszelAddVid");
    auto* add = holder->AddComponent<MoszelAddVid>();
    engine::Object* panel = ui::CreateElement("AddOptionsPanel", canvas)->object();
    // Centred above the menu's bottom bar.
    ui::RectOf(panel)->Place({0.5f, 0}, kAddRowSize, {0, kAddRowBottom});
    // Hidden until ShowWhenAllowed has checked its conditions, so the row does not flash up for a
    // frame.
    panel->SetActive(false);
    add->AddOptionsPanel = panel;
    engine::Ref<MoszelAddVid> self(add);
    struct Entry {
        const char* name;
        const char* caption;
        void (MoszelAddVid::*action)();
    };
    const Entry entries[] = {
        {"AddYouTubeButton", "Video Link", &MoszelAddVid::OpenMoszelAddYouTube},
        {"AddGalleryButton", "Gallery", &MoszelAddVid::OpenMoszelAddGallery},
        {"AddFileBrowserButton", "File", &MoszelAddVid::OpenMoszelAddFileBrowser},
        {"AddWebCamButton", "Camera", &MoszelAddVid::OpenMoszelWebCam},
    };
    // Steps of 220 give centres at -330, -110, 110 and 330: buttons 200 wide with gaps of 20, 860
    // in all inside the row's 880.
    float x = -330;
    for (const Entry& e : entries) {
        ui::Button* button = ui::CreateButton(e.name, panel, e.caption);
        ui::RectOf(button->object())->Place({0.5f, 0.5f}, kButtonSize, {x, 0});
        x += 220;
        // The click goes through a Ref and does nothing when that yields null, since the panel
        // hangs on the canvas and not on the component's holder.
        button->onClick.Add([self, action = e.action] {
            if (MoszelAddVid* a = self.get())
                (a->*action)();
        });
    }
    return add;
}
