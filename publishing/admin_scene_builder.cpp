#include "publishing/admin_scene_builder.h"

#include "core/dialogs/dialog_display_builder.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_mark.h"
#include "engine/ui/rect_mask.h"
#include "publishing/admin_controls.h"
#include "publishing/admin_db_update.h"
#include "publishing/admin_handbrake.h"
#include "publishing/admin_hints.h"
#include "publishing/admin_screen.h"
#include "publishing/admin_vdlm_json.h"
#include "publishing/admin_viewer.h"
#include "publishing/level_analysis.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ui = engine::ui;

constexpr engine::Vec2 kReference{1920, 1080};
constexpr engine::Color kBackground{0.12f, 0.12f, 0.14f, 1};
constexpr engine::Color kPanel{0.2f, 0.2f, 0.23f, 1};
constexpr engine::Color kCaption{0.85f, 0.85f, 0.88f, 1};
constexpr engine::Color kPanelText{0.95f, 0.95f, 0.95f, 1};

// The desk on the left: captioned text fields, then the toggles, then the tools' buttons,
// each in a grid from the top left. The scene viewer, the level analysis and the status
// log share the column on the right.
constexpr float kMargin = 20;
constexpr int kFieldColumns = 4;
constexpr float kColumnStep = 310;
constexpr engine::Vec2 kFieldSize{300, 30};
constexpr float kCaptionHeight = 20;
constexpr float kFieldRowStep = 56;  // caption, field and a gap
constexpr float kToggleRowStep = 32;
constexpr engine::Vec2 kToggleSize{300, 28};
constexpr int kButtonsPerRow = 6;
constexpr engine::Vec2 kButtonSize{200, 40};
constexpr float kButtonStep = 206;
constexpr float kButtonRowStep = 46;
constexpr float kCaptionFont = 16;
constexpr float kButtonFont = 16;

constexpr float kRightX = 1290;  // left edge of the right column
constexpr float kRightWidth = 610;
constexpr float kHalf = 300;  // a half of the right column, with a gap

// What the maker reads beside each text field, in the order of admin_controls::kTextFields.
constexpr std::array<const char*, 29> kFieldCaptions{"Icon folder (uncompressed icons)",
                                                     "Developer levels (codes, commas)",
                                                     "Level-video list file",
                                                     "Cache index output folder",
                                                     "High-quality list file",
                                                     "Menu file to check",
                                                     "Web store root",
                                                     "Development tree",
                                                     "Level files folder",
                                                     "Menu sources folder",
                                                     "Menu file to merge",
                                                     "Merged menu file",
                                                     "Tag of uploaded levels",
                                                     "Start menu code",
                                                     "Sort-order folder",
                                                     "Built menu file",
                                                     "Database levels tag",
                                                     "Sort orders to merge (folder)",
                                                     "File-locations file",
                                                     "Menu code to upload",
                                                     "Menu tag to upload",
                                                     "Menu file to upload",
                                                     "Settings tag",
                                                     "Video-grid level list file",
                                                     "First lesson level",
                                                     "Lesson plan (level codes)",
                                                     "Record key",
                                                     "Record JSON",
                                                     "Record collection"};

// The toggles' captions, in the order of admin_controls::kToggles.
constexpr std::array<const char*, 18> kToggleCaptions{"Encode high quality only",
                                                      "Encode missing only",
                                                      "Replace developer levels",
                                                      "Check local levels",
                                                      "Merge right after loading",
                                                      "Write level-video list",
                                                      "Write to the merged file",
                                                      "Use file-locations file",
                                                      "Include video-grid levels",
                                                      "Index in its own folder",
                                                      "Copy videos to the index",
                                                      "Copy high-quality videos",
                                                      "Test level plays all",
                                                      "Replace whole record",
                                                      "Copy quality 1",
                                                      "Copy quality 3",
                                                      "Copy quality 5",
                                                      "Copy quality 7"};

// Top left corner of a cell of a grid that starts at `top` on the left desk.
engine::Vec2 Cell(int index, int columns, float step, float rowStep, float top) {
    return {kMargin + static_cast<float>(index % columns) * step,
            top - static_cast<float>(index / columns) * rowStep};
}

// Places an element by its top left corner, from the canvas's top left.
void PlaceTopLeft(ui::RectTransform* rect, engine::Vec2 size, engine::Vec2 topLeft) {
    rect->Place({0, 1}, size, topLeft);
}

ui::Label* Caption(engine::Object* parent, const std::string& name, const std::string& text,
                   engine::Vec2 topLeft, float width) {
    ui::Label* label = ui::CreateLabel(name, parent, text, kCaptionFont);
    label->color = kCaption;
    label->wordWrap = false;
    PlaceTopLeft(ui::RectOf(label->object()), {width, kCaptionHeight}, topLeft);
    return label;
}

// A text field under its caption; the caption is named after the field.
ui::InputField* CaptionedField(engine::Object* parent, const std::string& name,
                               const std::string& caption, engine::Vec2 topLeft) {
    Caption(parent, name + "Caption", caption, topLeft, kFieldSize.x);
    ui::InputField* field = ui::CreateInputField(name, parent, caption);
    PlaceTopLeft(ui::RectOf(field->object()), kFieldSize, {topLeft.x, topLeft.y - kCaptionHeight});
    if (auto* text = field->textComponent.get())
        text->fontSize = kCaptionFont;
    if (auto* placeholder = field->object()->FindChild("Placeholder"))
        if (auto* label = placeholder->GetComponent<ui::Label>())
            label->fontSize = kCaptionFont;
    return field;
}

// A panel whose text is clipped to it (long files and logs do not run over the screen).
ui::Label* TextPanel(engine::Object* parent, const std::string& name, engine::Vec2 size,
                     engine::Vec2 topLeft, float fontSize) {
    ui::Image* back = ui::CreateImage(name + "Panel", parent, kPanel);
    PlaceTopLeft(ui::RectOf(back->object()), size, topLeft);
    back->object()->AddComponent<ui::RectMask>();
    ui::Label* label = ui::CreateLabel(name, back->object(), "", fontSize);
    ui::RectOf(label->object())->Stretch({6, 4}, {-6, -4});
    label->color = kPanelText;
    label->richText = false;
    return label;
}

template <class T, class R>
std::function<void()> Call(engine::Ref<T> ref, R (T::*action)()) {
    return [ref, action] {
        if (T* target = ref.get())
            (void)(target->*action)();
    };
}

struct ButtonSpec {
    const char* name;
    const char* caption;
    std::function<void()> action;
};

}  // namespace

void BuildAdminScene(engine::Scene&) {
    ui::Canvas* canvas = ui::CreateCanvas("AdminCanvas", 0, kReference);
    // The whole desk stays on screen whatever its shape: the reference fits inside it.
    if (auto* scaler = canvas->object()->GetComponent<ui::CanvasScaler>())
        scaler->screenMatchMode = ui::CanvasScaler::ScreenMatchMode::Expand;
    // Its toggles and fields are the options its buttons' operations read.
    ui::MarkForm(canvas->object());
    engine::Object* root = canvas->object();
    ui::Image* background = ui::CreateImage("Background", root, kBackground);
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

    // The saved text fields and the settings folder, each under its caption.
    const float fieldsTop = -kMargin + 10;
    int index = 0;
    for (std::size_t i = 0; i < admin_controls::kTextFields.size(); ++i) {
        const std::string name(admin_controls::kTextFields[i]);
        screen->IFList.emplace_back(
            CaptionedField(root, name, kFieldCaptions[i],
                           Cell(index++, kFieldColumns, kColumnStep, kFieldRowStep, fieldsTop)));
    }
    screen->SaveFilesDir =
        CaptionedField(root, std::string(admin_controls::kSaveFilesDir), "Settings folder",
                       Cell(index++, kFieldColumns, kColumnStep, kFieldRowStep, fieldsTop));
    const int fieldRows = (index + kFieldColumns - 1) / kFieldColumns;

    const float togglesTop = fieldsTop - static_cast<float>(fieldRows) * kFieldRowStep - 4;
    index = 0;
    for (std::size_t i = 0; i < admin_controls::kToggles.size(); ++i) {
        ui::Toggle* toggle =
            ui::CreateToggle(std::string(admin_controls::kToggles[i]), root, kToggleCaptions[i]);
        PlaceTopLeft(ui::RectOf(toggle->object()), kToggleSize,
                     Cell(index++, kFieldColumns, kColumnStep, kToggleRowStep, togglesTop));
        if (auto* label = toggle->object()->FindChild("Label"))
            if (auto* text = label->GetComponent<ui::Label>()) {
                text->color = kCaption;
                text->fontSize = kCaptionFont;
            }
        screen->togslist.emplace_back(toggle);
    }
    const int toggleRows =
        static_cast<int>((admin_controls::kToggles.size() + kFieldColumns - 1) / kFieldColumns);
    const float buttonsTop = togglesTop - static_cast<float>(toggleRows) * kToggleRowStep - 12;

    // The right column: the level analysis and the record editor's player id, the scene
    // viewer, and the status log at the bottom.
    float rightTop = fieldsTop;
    auto* analysis = holder->AddComponent<LevelAnalysis>();
    auto* records = holder->AddComponent<AdminDBUpdate>();
    records->AS = screen;
    const std::array<std::pair<const char*, const char*>, 6> rightFields{
        {{"LevelAnalysisSceneCode", "Scene code to analyse"},
         {"UID_IF", "Player id (record editor)"},
         {"TrackerList1", "Tracker list 1"},
         {"TrackerList2", "Tracker list 2"},
         {"TrackerList3", "Tracker list 3"},
         {"TrackerList4", "Tracker list 4"}}};
    for (std::size_t i = 0; i < rightFields.size(); ++i) {
        const engine::Vec2 at{kRightX + static_cast<float>(i % 2) * (kHalf + 10),
                              rightTop - static_cast<float>(i / 2) * kFieldRowStep};
        ui::InputField* field =
            CaptionedField(root, rightFields[i].first, rightFields[i].second, at);
        if (i == 0)
            analysis->SceneCode = field;
        else if (i == 1)
            records->UID_IF = field;
        else
            analysis->TrackerLists[i - 2] = field;
    }
    rightTop -= 3 * kFieldRowStep + 4;

    auto* viewer = holder->AddComponent<AdminViewer>();
    viewer->ADS = screen;
    Caption(root, "LVSelectionCaption", "Scenes", {kRightX, rightTop}, kHalf);
    Caption(root, "SceneInfoCaption", "Scene", {kRightX + kHalf + 10, rightTop}, kHalf);
    rightTop -= kCaptionHeight;
    // The scene list scrolls inside its viewport.
    ui::Image* listBack = ui::CreateImage("LVSelectionPanel", root, kPanel);
    constexpr float kListHeight = 330;
    PlaceTopLeft(ui::RectOf(listBack->object()), {kHalf, kListHeight}, {kRightX, rightTop});
    listBack->object()->AddComponent<ui::RectMask>();
    ui::RectTransform* sceneList = ui::CreateElement("LVSelection", listBack->object());
    sceneList->Place({0.5f, 1}, {kHalf, 0}, {0, 0});
    sceneList->pivot = {0.5f, 1};
    viewer->LVSelection = sceneList->object()->AddComponent<ui::ListView>();
    viewer->LVSelection->itemHeight = 30;
    viewer->LVSelection->itemFontSize = 18;
    viewer->SceneInfo =
        TextPanel(root, "SceneInfo", {kHalf, kListHeight}, {kRightX + kHalf + 10, rightTop}, 16);
    rightTop -= kListHeight + 8;
    Caption(root, "HintOrderInfoCaption", "Hint order", {kRightX, rightTop}, kHalf);
    Caption(root, "HintDetailInfoCaption", "Hint details", {kRightX + kHalf + 10, rightTop}, kHalf);
    rightTop -= kCaptionHeight;
    constexpr float kHintHeight = 190;
    viewer->HintOrderInfo =
        TextPanel(root, "HintOrderInfo", {kHalf, kHintHeight}, {kRightX, rightTop}, 14);
    viewer->HintDetailInfo = TextPanel(root, "HintDetailInfo", {kHalf, kHintHeight},
                                       {kRightX + kHalf + 10, rightTop}, 14);
    rightTop -= kHintHeight + 8;

    Caption(root, "StatusCaption", "Status (newest first)", {kRightX, rightTop}, kRightWidth);
    rightTop -= kCaptionHeight;
    const float statusHeight = rightTop + kReference.y - kMargin;
    screen->Status = TextPanel(root, std::string(admin_controls::kStatus),
                               {kRightWidth, statusHeight}, {kRightX, rightTop}, 16);

    engine::Ref<AdminScreen> s(screen);
    engine::Ref<AdminHints> h(hints);
    engine::Ref<AdminVDLMjson> v(vdlm);
    engine::Ref<AdminHandBrake> hb(handbrake);
    engine::Ref<LevelAnalysis> la(analysis);
    engine::Ref<AdminViewer> vw(viewer);
    engine::Ref<AdminDBUpdate> db(records);
    // In rows of the tools: settings, menus and uploads, files and icons, encodes, hints and
    // analysis, the viewer, the record editor.
    const std::vector<ButtonSpec> buttons{
        {"ReturnButton", "Back to the menu", Call(s, &AdminScreen::ReturnToMainMenu)},
        {"SaveSettingsButton", "Save settings", Call(s, &AdminScreen::SaveScreenSettings)},
        {"GetSettingsButton", "Restore settings", Call(s, &AdminScreen::GetScreenSettings)},
        {"TestSignInButton", "Test sign-in", Call(s, &AdminScreen::TestFSSignInEmail)},
        {"LoadJSONMenusButton", "Build menu system", Call(s, &AdminScreen::LoadJSONMenus)},
        {"LoadMenuSystemButton", "Load menu system", Call(s, &AdminScreen::LoadMenuSystem)},
        {"MergeLevelDataButton", "Merge level data",
         Call(s, &AdminScreen::UpdateLoadedMenuSystemwithLevelData)},
        {"LoadJSONLevelsButton", "Upload levels", Call(s, &AdminScreen::LoadJSONLevels)},
        {"UploadMenuSystemButton", "Upload menu system", Call(s, &AdminScreen::UploadMenuSystem)},
        {"CheckLevelFilesExistButton", "Check the web store",
         Call(s, &AdminScreen::CheckLevelFilesExist)},
        {"CopyLevelsToWebServerButton", "Log copy commands",
         Call(s, &AdminScreen::CopyLevelsToWebServer)},
        {"CheckCompressIconsButton", "Compress icons", Call(s, &AdminScreen::CheckCompressIcons)},
        {"CopyAllLevelVideosButton", "Copy all videos", Call(s, &AdminScreen::CopyAllLevelVideos)},
        {"CopyHQOnlyLevelVideosButton", "Copy HQ videos only",
         Call(s, &AdminScreen::CopyHQOnlyLevelVideos)},
        {"CopyLevelFilesButton", "Copy to test output", Call(s, &AdminScreen::CopyLevelFiles)},
        {"ProcessMZFilesButton", "Name grid videos", Call(s, &AdminScreen::ProcessMZFiles)},
        {"CreateVDLMJsonButton", "Build cache index", Call(v, &AdminVDLMjson::CreateVDLMJson)},
        {"CreateHBBatchFileButton", "Encode scripts", Call(hb, &AdminHandBrake::CreateHBBatchFile)},
        {"TestHBButton", "Test one level", Call(hb, &AdminHandBrake::Test)},
        {"CreateMissingMBTestDataButton", "Test scripts, all",
         Call(hb, &AdminHandBrake::CreateMissingMBTestData)},
        {"CheckHBAllLevelsButton", "Choose qualities", Call(hb, &AdminHandBrake::CheckHBAllLevels)},
        {"ValidateHBFilesButton", "Validate encodes", Call(hb, &AdminHandBrake::ValidateHBFiles)},
        {"CheckHintsButton", "Check hint bundles", Call(h, &AdminHints::LoadMenuSystem)},
        {"BuildHintOrderButton", "Build hint orders", Call(h, &AdminHints::BuildHintOrder)},
        {"BasicLevelAnalButton", "Analyse level", Call(la, &LevelAnalysis::BasicLevelAnal)},
        {"LevelAnalysisSaveButton", "Save analysis lists",
         Call(la, &LevelAnalysis::SaveScreenSettings)},
        {"ViewerLoadMenuSystemButton", "View merged menu", Call(vw, &AdminViewer::LoadMenuSystem)},
        {"ShowAllScenesButton", "All scenes", Call(vw, &AdminViewer::ShowAllScenes)},
        {"ShowNOPortraitButton", "No portrait level", Call(vw, &AdminViewer::ShowNOPortrait)},
        {"ShowNOHintsButton", "Scenes without hints", Call(vw, &AdminViewer::ShowNOHints)},
        {"ShowHintsDocButton", "Open hint order", Call(vw, &AdminViewer::ShowHintsDoc)},
        {"ShowHintsDetailDocButton", "Open hint details",
         Call(vw, &AdminViewer::ShowHintsDetailDoc)},
        {"ShowAEScenesDocButton", "Open scene overrides", Call(vw, &AdminViewer::ShowAEScenesDoc)},
        {"ShowAELevelsDocButton", "Open level overrides", Call(vw, &AdminViewer::ShowAELevelsDoc)},
        {"ShowAllHintsButton", "Show all hints", Call(vw, &AdminViewer::ShowAllHints)},
        {"ShowAllDifferencesButton", "Show all differences",
         Call(vw, &AdminViewer::ShowAllDifferences)},
        {"GetRecordfromDBButton", "Read record", Call(db, &AdminDBUpdate::GetRecordfromDB)},
        {"SaveRecordtoDBButton", "Write record", Call(db, &AdminDBUpdate::SaveRecordtoDB)},
        {"DeleteFirebaseAccountButton", "Delete player",
         Call(db, &AdminDBUpdate::DeleteFirebaseAccount)},
        {"GrantSetupAccessButton", "Grant setup access",
         Call(db, &AdminDBUpdate::GrantSetupAccess)},
    };
    index = 0;
    for (const ButtonSpec& spec : buttons) {
        ui::Button* button = ui::CreateButton(spec.name, root, spec.caption);
        PlaceTopLeft(ui::RectOf(button->object()), kButtonSize,
                     Cell(index++, kButtonsPerRow, kButtonStep, kButtonRowStep, buttonsTop));
        if (auto* text = button->object()->FindChild("Text"))
            if (auto* label = text->GetComponent<ui::Label>())
                label->fontSize = kButtonFont;
        button->onClick.Add(spec.action);
    }

    // The overview picture over the whole screen, until a tap on it or its close control.
    ui::Image* imagePanel = ui::CreateImage("UIEImage", root, {0, 0, 0, 0.85f});
    ui::RectOf(imagePanel->object())->Stretch();
    imagePanel->object()->AddComponent<ui::Button>()->onClick.Add(
        Call(vw, &AdminViewer::HideImage));
    ui::Image* picture = ui::CreateImage("DLGRawImg", imagePanel->object());
    ui::RectOf(picture->object())->Stretch({60, 40}, {-60, -90});
    picture->raycastTarget = false;
    ui::Button* close = ui::CreateButton("CloseImageButton", imagePanel->object(), "Close");
    ui::RectOf(close->object())->Place({1, 1}, {160, 44}, {-30, -30});
    close->onClick.Add(Call(vw, &AdminViewer::HideImage));
    imagePanel->object()->SetActive(false);
    viewer->UIEImage = imagePanel;
    viewer->DLGRawImg = picture;
}
