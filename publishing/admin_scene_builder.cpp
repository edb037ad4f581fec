#include "publishing/admin_scene_builder.h"

#include "core/dialogs/dialog_display_builder.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "publishing/admin_controls.h"
#include "publishing/admin_db_update.h"
#include "publishing/admin_handbrake.h"
#include "publishing/admin_hints.h"
#include "publishing/admin_screen.h"
#include "publishing/admin_vdlm_json.h"
#include "publishing/admin_viewer.h"
#include "publishing/level_analysis.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
    auto* handbrake = holder->AddComponent<AdminHandBrake>();
    handbrake->AdScr = screen;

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

    // The level analysis: its scene code and four tracker lists, in a column of their own.
    auto* analysis = holder->AddComponent<LevelAnalysis>();
    const std::vector<std::pair<std::string, std::string>> analysisFields{
        {"LevelAnalysisSceneCode", "scene code"},
        {"TrackerList1", "tracker list 1"},
        {"TrackerList2", "tracker list 2"},
        {"TrackerList3", "tracker list 3"},
        {"TrackerList4", "tracker list 4"}};
    for (std::size_t i = 0; i < analysisFields.size(); ++i) {
        ui::InputField* field = ui::CreateInputField(analysisFields[i].first, canvas->object(),
                                                     analysisFields[i].second);
        ui::RectOf(field->object())
            ->Place({0, 1}, kFieldSize,
                    {kOrigin.x + kFieldColumns * kColumnStep,
                     kOrigin.y - static_cast<float>(i) * kFieldRowStep});
        if (i == 0)
            analysis->SceneCode = field;
        else
            analysis->TrackerLists[i - 1] = field;
    }
    engine::Ref<LevelAnalysis> analysisRef(analysis);

    // The scene viewer: the scene list beside the scene's panel and its two hint panels.
    auto* viewer = holder->AddComponent<AdminViewer>();
    viewer->ADS = screen;
    const float viewerX = kOrigin.x + kFieldColumns * kColumnStep;
    const float viewerTop = kOrigin.y - 6 * kFieldRowStep;
    ui::RectTransform* sceneList = ui::CreateElement("LVSelection", canvas->object());
    sceneList->Place({0, 1}, {kFieldSize.x, 0}, {viewerX, viewerTop});
    sceneList->pivot = {0.5f, 1};
    viewer->LVSelection = sceneList->object()->AddComponent<ui::ListView>();
    const std::pair<const char*, engine::Ref<ui::Label>*> panels[] = {
        {"SceneInfo", &viewer->SceneInfo},
        {"HintOrderInfo", &viewer->HintOrderInfo},
        {"HintDetailInfo", &viewer->HintDetailInfo}};
    int panel = 0;
    for (const auto& [name, slot] : panels) {
        ui::Label* label = ui::CreateLabel(name, canvas->object(), "", 16);
        ui::RectOf(label->object())
            ->Place({0, 1}, {kFieldSize.x, 200},
                    {viewerX + kColumnStep, viewerTop - static_cast<float>(panel++) * 210});
        *slot = label;
    }
    ui::Image* imagePanel = ui::CreateImage("UIEImage", canvas->object(), {0, 0, 0, 0.8f});
    ui::RectOf(imagePanel->object())->Stretch();
    ui::Image* picture = ui::CreateImage("DLGRawImg", imagePanel->object());
    ui::RectOf(picture->object())->Stretch();
    imagePanel->object()->SetActive(false);
    viewer->UIEImage = imagePanel;
    viewer->DLGRawImg = picture;
    engine::Ref<AdminViewer> viewerRef(viewer);

    // The record editor's player id, under the level analysis column.
    auto* records = holder->AddComponent<AdminDBUpdate>();
    records->AS = screen;
    ui::InputField* uid = ui::CreateInputField("UID_IF", canvas->object(), "player id");
    ui::RectOf(uid->object())->Place({0, 1}, kFieldSize, {viewerX, kOrigin.y - 5 * kFieldRowStep});
    records->UID_IF = uid;
    engine::Ref<AdminDBUpdate> recordsRef(records);

    engine::Ref<AdminScreen> ref(screen);
    engine::Ref<AdminHints> hintsRef(hints);
    engine::Ref<AdminVDLMjson> vdlmRef(vdlm);
    engine::Ref<AdminHandBrake> hbRef(handbrake);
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
        {"CreateHBBatchFileButton",
         [hbRef] {
             if (auto* h = hbRef.get())
                 h->CreateHBBatchFile();
         }},
        {"TestHBButton",
         [hbRef] {
             if (auto* h = hbRef.get())
                 h->Test();
         }},
        {"CreateMissingMBTestDataButton",
         [hbRef] {
             if (auto* h = hbRef.get())
                 h->CreateMissingMBTestData();
         }},
        {"CheckHBAllLevelsButton",
         [hbRef] {
             if (auto* h = hbRef.get())
                 h->CheckHBAllLevels();
         }},
        {"ValidateHBFilesButton",
         [hbRef] {
             if (auto* h = hbRef.get())
                 h->ValidateHBFiles();
         }},
        {"BasicLevelAnalButton",
         [analysisRef] {
             if (auto* a = analysisRef.get())
                 a->BasicLevelAnal();
         }},
        {"LevelAnalysisSaveButton",
         [analysisRef] {
             if (auto* a = analysisRef.get())
                 a->SaveScreenSettings();
         }},
        {"ViewerLoadMenuSystemButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->LoadMenuSystem();
         }},
        {"ShowAllScenesButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowAllScenes();
         }},
        {"ShowNOPortraitButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowNOPortrait();
         }},
        {"ShowNOHintsButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowNOHints();
         }},
        {"ShowHintsDocButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowHintsDoc();
         }},
        {"ShowHintsDetailDocButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowHintsDetailDoc();
         }},
        {"ShowAEScenesDocButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowAEScenesDoc();
         }},
        {"ShowAELevelsDocButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowAELevelsDoc();
         }},
        {"ShowAllHintsButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowAllHints();
         }},
        {"ShowAllDifferencesButton",
         [viewerRef] {
             if (auto* v = viewerRef.get())
                 v->ShowAllDifferences();
         }},
        {"GetRecordfromDBButton",
         [recordsRef] {
             if (auto* r = recordsRef.get())
                 r->GetRecordfromDB();
         }},
        {"SaveRecordtoDBButton",
         [recordsRef] {
             if (auto* r = recordsRef.get())
                 r->SaveRecordtoDB();
         }},
        {"DeleteFirebaseAccountButton",
         [recordsRef] {
             if (auto* r = recordsRef.get())
                 r->DeleteFirebaseAccount();
         }},
        {"GrantSetupAccessButton",
         [recordsRef] {
             if (auto* r = recordsRef.get())
                 r->GrantSetupAccess();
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
