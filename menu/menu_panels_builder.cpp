#include "menu/menu_panels_builder.h"

#include "engine/ui/builders.h"
#include "engine/ui/canvas_scaler.h"
#include "menu/info_panel.h"
#include "menu/main_menu_layout.h"
#include "menu/menu_scene_display.h"
#include "menu/user_setup_panel.h"

namespace {

namespace ui = engine::ui;
using namespace menu_layout;

// Rows run down the panel from its top; two columns.
engine::Vec2 Row(int row, int column) {
    return {kPanelColumnX[column], -kPanelRowTop - row * kPanelRowHeight};
}

ui::RectTransform* Group(const char* name, engine::Object* parent, int row, int column) {
    ui::RectTransform* g = ui::CreateElement(name, parent);
    g->Place({0, 1}, kPanelControl, Row(row, column));
    return g;
}

ui::Label* Caption(const char* name, engine::Object* parent, std::string text) {
    ui::Label* l = ui::CreateLabel(name, parent, std::move(text), kPanelFont);
    ui::RectOf(l->object())->Stretch();
    l->raycastTarget = false;
    return l;
}

ui::Slider* Slider(const char* name, engine::Object* parent, int row, int column) {
    ui::Slider* s = ui::CreateSlider(name, parent);
    ui::RectOf(s->object())->Place({0, 1}, kPanelControl, Row(row, column));
    s->wholeNumbers = true;
    return s;
}

ui::Toggle* Toggle(const char* name, engine::Object* parent, const char* caption, int row,
                   int column) {
    ui::Toggle* t = ui::CreateToggle(name, parent, caption);
    ui::RectOf(t->object())->Place({0, 1}, kPanelControl, Row(row, column));
    return t;
}

SetupToggle* Stg(const char* name, engine::Object* parent, const char* caption, int row,
                 int column) {
    ui::Toggle* t = Toggle(name, parent, caption, row, column);
    auto* stg = t->object()->AddComponent<SetupToggle>();
    stg->TG = t;
    if (engine::Object* label = t->object()->FindChild("Label"))
        stg->Text = label->GetComponent<ui::Label>();
    return stg;
}

ui::Button* Button(const char* name, engine::Object* parent, const char* caption, int row,
                   int column) {
    ui::Button* b = ui::CreateButton(name, parent, caption);
    ui::RectOf(b->object())->Place({0, 1}, kPanelControl, Row(row, column));
    return b;
}

}  // namespace

UserSetupPanel* BuildUserSetupPanel(engine::Object* panel, MenuSceneDisplay* sd) {
    auto* p = panel->AddComponent<UserSetupPanel>();
    p->SD = sd;
    p->WindowRect = ui::RectOf(panel);
    // The panel's layout by orientation rescales the canvas it sits on.
    p->CanScal = panel->GetComponentInParent<ui::CanvasScaler>();
    engine::Ref<UserSetupPanel> self(p);
    const auto on = [self](void (UserSetupPanel::*method)()) {
        return [self, method] {
            if (auto* s = self.get())
                (s->*method)();
        };
    };
    const auto onValue = [on](void (UserSetupPanel::*method)()) {
        return [f = on(method)](auto) { f(); };
    };

    p->PlayMusicTOG = Toggle("PlayMusicTOG", panel, "Music", 0, 0);
    p->PlayMusicTOG->onValueChanged.Add(onValue(&UserSetupPanel::MusicSwitch));
    p->PlaySoundsTOG = Toggle("PlaySoundsTOG", panel, "Sounds", 0, 1);
    p->PlaySoundsTOG->onValueChanged.Add(onValue(&UserSetupPanel::SoundGameButton));
    p->MusicVolumeSLD = Slider("MusicVolumeSLD", panel, 1, 0);
    p->MusicVolumeSLD->SetRange(0, 100);
    p->MusicVolumeSLD->onValueChanged.Add(onValue(&UserSetupPanel::VolumesChanged));
    p->SoundsVolumeSLD = Slider("SoundsVolumeSLD", panel, 1, 1);
    p->SoundsVolumeSLD->SetRange(0, 100);
    p->SoundsVolumeSLD->onValueChanged.Add(onValue(&UserSetupPanel::VolumesChanged));

    p->MovieQualitySLD = Slider("MovieQualitySLD", panel, 2, 0);
    p->MovieQualitySLD->onValueChanged.Add(onValue(&UserSetupPanel::MovieQualitySLDChanged));

    ui::RectTransform* stream = Group("StreamPanel", panel, 2, 1);
    p->StreamPanel = stream;
    p->StreamSTG = Stg("StreamSTG", stream->object(), "Stream", 0, 0);
    p->DownloadSTG = Stg("DownloadSTG", stream->object(), "Download", 1, 0);
    // Streaming and downloading exclude each other.
    auto* group = stream->object()->AddComponent<ui::ToggleGroup>();
    p->StreamSTG->TG->SetGroup(group);
    p->DownloadSTG->TG->SetGroup(group);
    p->StreamSTG->TG->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));

    ui::RectTransform* cache = Group("CacheSizePanel", panel, 3, 0);
    p->CacheSizePanel = cache;
    p->CacheSizeSLD = Slider("CacheSizeSLD", cache->object(), 0, 0);
    p->CacheSizeSLD->onValueChanged.Add(onValue(&UserSetupPanel::CacheSizeSLDChanged));
    p->CurrentDiskCacheSizeText = Caption("CurrentDiskCacheSizeText", cache->object(), "");
    ui::Image* usage =
        ui::CreateImage("CurrentDiskUsageTextImg", cache->object(), {0.3f, 0.7f, 0.3f, 0.8f});
    usage->type = ui::ImageType::Filled;
    usage->fillMethod = ui::FillMethod::Horizontal;
    ui::RectOf(usage->object())->Place({0, 1}, kPanelControl, Row(1, 0));
    p->CurrentDiskUsageTextImg = usage;
    p->CurrentDiskUsageText = Caption("CurrentDiskUsageText", usage->object(), "");
    p->ClearCacheButton = Button("ClearCacheButton", panel, "Clear cache", 4, 0);
    p->ClearCacheButton->onClick.Add(on(&UserSetupPanel::ClearCache));

    p->InfinHintsSTG = Stg("InfinHintsSTG", panel, "Infinite hints", 4, 1);
    p->DisablePenaltySTG = Stg("DisablePenaltySTG", panel, "No multi-tap penalty", 5, 0);
    p->PowerSaveSTG = Stg("PowerSaveSTG", panel, "Power saving", 5, 1);
    p->UseMagGlassSTG = Stg("UseMagGlassSTG", panel, "Magnifying glass", 6, 0);
    for (SetupToggle* stg : {p->InfinHintsSTG.get(), p->DisablePenaltySTG.get(),
                             p->PowerSaveSTG.get(), p->UseMagGlassSTG.get()})
        stg->TG->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));

    ui::RectTransform* diffSlider = Group("DifficultyPanel", panel, 6, 1);
    p->DifficultyPanel = diffSlider;
    p->DifficultySLD = Slider("DifficultySLD", diffSlider->object(), 0, 0);
    p->DifficultySLD->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));
    ui::RectTransform* diffToggle = Group("DifficultyTogPanel", panel, 6, 1);
    p->DifficultyTogPanel = diffToggle;
    p->DifficultyTOG = Toggle("DifficultyTOG", diffToggle->object(), "Hard", 0, 0);
    p->DifficultyTOG->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));

    ui::RectTransform* code = Group("CodePanel", panel, 7, 0);
    p->CodePanel = code;
    ui::InputField* field = ui::CreateInputField("CodeField", code->object(), "Code");
    ui::RectOf(field->object())->Stretch();
    field->contentType = ui::InputField::ContentType::Password;
    p->CodeField = field;
    field->onEndEdit.Add([self](const std::string& text) {
        if (auto* s = self.get())
            s->CodeEntered(text);
    });

    ui::Button* save = Button("SaveButton", panel, "Save", 8, 0);
    save->onClick.Add([self] {
        auto* s = self.get();
        if (!s)
            return;
        s->SaveControls();
        if (auto* display = s->SD.get())
            display->CloseUserSetup();
    });
    return p;
}

InfoPanel* BuildInfoPanel(engine::Object* panel, MenuSceneDisplay* sd) {
    auto* p = panel->AddComponent<InfoPanel>();
    p->SD = sd;
    p->InformationPanel = ui::RectOf(panel);
    ui::RectTransform* content = ui::CreateElement("Content", panel);
    content->Stretch();
    p->ContentRectTransform = content;
    engine::Object* c = content->object();
    const auto label = [c](const char* name, std::string text, int row, int column) {
        ui::Label* l = ui::CreateLabel(name, c, std::move(text), kPanelFont);
        ui::RectOf(l->object())->Place({0, 1}, kPanelControl, Row(row, column));
        return l;
    };
    p->HintsLeft_Title = label("HintsLeft_Title", "Hints Left:", 0, 0);
    p->HintsLeft_Status = label("HintsLeft_Status", "", 0, 1);
    p->Score_Title = label("Score_Title", "Score:", 1, 0);
    p->Score_Status = label("Score_Status", "", 1, 1);
    ui::RectTransform* hello = Group("HelloPanel", c, 2, 0);
    p->HelloPanel = hello;
    p->Hello_Title = Caption("Hello_Title", hello->object(), "Hello");
    ui::Label* name = ui::CreateLabel("UserName_Title", c, "", kPanelFont);
    ui::RectOf(name->object())->Place({0, 1}, kPanelControl, Row(2, 1));
    name->object()->SetParent(hello->object());
    p->UserName_Title = name;
    p->AccountLogin = Group("AccountLogin", c, 3, 0);
    p->GoogleLogin = Group("GoogleLogin", c, 3, 1);
    Caption("Text", p->GoogleLogin->object(), "Sign in with Google to keep your progress");
    const auto feature = [c](const char* name, const char* text, int row, int column) {
        ui::RectTransform* g = Group(name, c, row, column);
        Caption("Text", g->object(), text);
        return g;
    };
    p->ZoomPinchPanel = feature("ZoomPinchPanel", "Pinch to zoom into the video", 4, 0);
    p->LightsPanel = feature("LightsPanel", "Switch the lights off to play in the dark", 4, 1);
    p->MagGlassPanel = feature("MagGlassPanel", "Hold to use the magnifying glass", 5, 0);
    p->SngMagPanel = feature("SngMagPanel", "Tap once to magnify", 5, 1);
    p->VersionNo_Status = label("VersionNo_Status", "", 6, 0);

    engine::Ref<InfoPanel> self(p);
    const auto link = [c, self](const char* name, const char* caption, int row, int column,
                                void (InfoPanel::*method)()) {
        ui::Button* b = ui::CreateButton(name, c, caption);
        ui::RectOf(b->object())->Place({0, 1}, kPanelControl, Row(row, column));
        b->onClick.Add([self, method] {
            if (auto* s = self.get())
                (s->*method)();
        });
    };
    link("WebsiteButton", "Website", 7, 0, &InfoPanel::OpenZarvoWebsite);
    link("FacebookButton", "Facebook", 7, 1, &InfoPanel::OpenZarvoFacebook);
    link("DataPrivacyButton", "Data privacy", 8, 0, &InfoPanel::OpenDataPrivacyWebsite);
    link("PrivacyStatementButton", "Privacy statement", 8, 1, &InfoPanel::ShowGDPRStatement);
    ui::Button* toSetup = ui::CreateButton("SetupButton", c, "Settings");
    ui::RectOf(toSetup->object())->Place({0, 1}, kPanelControl, Row(6, 1));
    engine::Ref<MenuSceneDisplay> display(sd);
    toSetup->onClick.Add([display] {
        if (auto* d = display.get())
            d->ChangeInfoToSetupScreen();
    });
    return p;
}
