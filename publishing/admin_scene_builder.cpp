#include "publishing/admin_scene_builder.h"

#include "core/dialogs/dialog_display_builder.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "publishing/admin_controls.h"
#include "publishing/admin_hints.h"
#include "publishing/admin_screen.h"
#include "publishing/admin_vdlm_json.h"

#include <functional>
#include <string>

namespace {

constexpr engine::Vec2 kReference{1920, 1080};
constexpr engine::Color kBackground{0.12f, 0.12f, 0.14f, 1};
// Text fields and toggles in columns from the top left; the status log on the right.
constexpr int kFieldColumns = 3;
constexpr engine::Vec2 kFieldSize{380, 40};
constexpr engine::Vec2 kToggleSize{380, 32};
constexpr float kColumnStep = 400;
constexpr float kFieldRowStep = 46;
constexpr float kToggleRowStep = 36;
constexpr engine::Vec2 kOrigin{220, -40};  // centre of the first control, from the top left
constexpr engine::Vec2 kButtonSize{165, 56};
constexpr float kButtonStep = 175;
constexpr float kButtonRowStep = 66;
constexpr int kButtonsPerRow = 7;
constexpr engine::Vec2 kStatusSize{660, 1000};
constexpr engine::Vec2 kStatusPosition{-340, -540};  // from the top right

engine::Vec2 Cell(int index, float rowStep, float top) {
    return {kOrigin.x + static_cast<float>(index % kFieldColumns) * kColumnStep,
            top - static_cast<float>(index / kFieldColumns) * rowStep};
}

}  // namespace

void BuildAdminScene(engine::Scene&) {
    namespace ui = engine::ui;
    ui::Canvas* canvas = ui::CreateCanvas("AdminCanvas", 0, kReference);
    ui::Image* background = ui::CreateImage("Background", canvas->object(), kBackground);
    ui::RectOf(background->object())->Stretch();
    CreateDialogDisplay({.sortingOrder = 100, .withMoszel = false});

    engine::Object* holder = engine::Object::Create("AdminScreen");
    auto* screen = holder->AddComponent<AdminScreen>();
    auto* hints = holder->AddComponent<AdminHints>();
    hints->ADS = screen;
    auto* vdlm = holder->AddComponent<AdminVDLMjson>();
    vdlm->AS = screen;

    int index = 0;
    for (std::string_view name : admin_controls::kTextFields) {
        ui::InputField* field =
            ui::CreateInputField(std::string(name), canvas->object(), std::string(name));
        ui::RectOf(field->object())
            ->Place({0, 1}, kFieldSize, Cell(index++, kFieldRowStep, kOrigin.y));
        screen->IFList.emplace_back(field);
    }
    ui::InputField* dir = ui::CreateInputField(std::string(admin_controls::kSaveFilesDir),
                                               canvas->object(), "settings folder");
    ui::RectOf(dir->object())->Place({0, 1}, kFieldSize, Cell(index, kFieldRowStep, kOrigin.y));
    screen->SaveFilesDir = dir;

    const float togglesTop = kOrigin.y - 11 * kFieldRowStep;
    index = 0;
    for (std::string_view name : admin_controls::kToggles) {
        ui::Toggle* toggle =
            ui::CreateToggle(std::string(name), canvas->object(), std::string(name));
        ui::RectOf(toggle->object())
            ->Place({0, 1}, kToggleSize, Cell(index++, kToggleRowStep, togglesTop));
        screen->togslist.emplace_back(toggle);
    }

    ui::Label* status =
        ui::CreateLabel(std::string(admin_controls::kStatus), canvas->object(), "", 18);
    ui::RectOf(status->object())->Place({1, 1}, kStatusSize, kStatusPosition);
    screen->Status = status;

    engine::Ref<AdminScreen> ref(screen);
    engine::Ref<AdminHints> hintsRef(hints);
    engine::Ref<AdminVDLMjson> vdlmRef(vdlm);
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"ReturnButton",
         [ref] {
             if (auto* s = ref.get())
                 s->ReturnToMainMenu();
         }},
        {"SaveSettingsButton",
         [ref] {
             if (auto* s = ref.get())
                 s->SaveScreenSettings();
         }},
        {"GetSettingsButton",
         [ref] {
             if (auto* s = ref.get())
                 s->GetScreenSettings();
         }},
        {"LoadJSONMenusButton",
         [ref] {
             if (auto* s = ref.get())
                 s->LoadJSONMenus();
         }},
        {"LoadMenuSystemButton",
         [ref] {
             if (auto* s = ref.get())
                 s->LoadMenuSystem();
         }},
        {"MergeLevelDataButton",
         [ref] {
             if (auto* s = ref.get())
                 s->UpdateLoadedMenuSystemwithLevelData();
         }},
        {"CheckHintsButton",
         [hintsRef] {
             if (auto* h = hintsRef.get())
                 h->LoadMenuSystem();
         }},
        {"BuildHintOrderButton",
         [hintsRef] {
             if (auto* h = hintsRef.get())
                 h->BuildHintOrder();
         }},
        {"TestSignInButton",
         [ref] {
             if (auto* s = ref.get())
                 s->TestFSSignInEmail();
         }},
    };
    index = 0;
    for (const auto& [name, action] : buttons) {
        ui::Button* button = ui::CreateButton(name, canvas->object(), name);
        ui::RectOf(button->object())
            ->Place({0, 0}, kButtonSize,
                    {100 + static_cast<float>(index % kButtonsPerRow) * kButtonStep,
                     40 + static_cast<float>(index / kButtonsPerRow) * kButtonRowStep});
        ++index;
        button->onClick.Add(action);
    }
}
