/*
 * Creates the canvas, deals the controls into a column grid and ties the buttons to SetupPanel's
 * methods. BuildSetupPanel stores the controls in the panel's public references as it goes, so the
 * order of the statements is also the order on screen. Handlers are bound after the controls they
 * use exist, and they reach the panel through an engine::Ref that is tested at every click. The
 * canvas is switched off last.
 */
#include "devtools/setup_panel_builder.h"

#include "core/ui/vid_playback_speed_text.h"
#include "devtools/setup_panel.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout_mark.h"

#include <string>
#include <vector>

namespace {

namespace ui = engine::ui;

constexpr engine::Vec2 kReference{1920, 1080};
constexpr int kSetupOrder = 60;  // above the menu's panels
constexpr engine::Color kBackground{0.08f, 0.08f, 0.1f, 0.95f};
constexpr engine::Vec2 kCell{420, 44};
constexpr float kRowStep = 52;
constexpr float kTop = -60;
// The last row starts at -60 - 15 * 52 = -840 and its cell ends at -884, inside the reference
// height of 1080.
constexpr int kRowsPerColumn = 16;
constexpr int kSysInfoRows = 5;
constexpr float kSysInfoFont = 10;  // fits the phone's shorter canvas

// Places the controls of the panel in columns, top to bottom.
struct Grid {
    engine::Object* parent;
    // Counts the places handed out so far. Inserting a control moves every later one down by a
    // place, or over to the next column.
    int slot = 0;
    // Works out the place from the slot before advancing it. Slot 17 gives column 1, row 1, which
    // is x = 40 + 460 = 500 and y = -60 - 52 = -112.
    engine::Vec2 Next() {
        const int column = slot / kRowsPerColumn, row = slot % kRowsPerColumn;
        ++slot;
        return {40 + column * (kCell.x + 40), kTop - row * kRowStep};
    }
    // Each call uses up one slot. The control comes back with its own type, so it can be created,
    // placed and stored in one statement.
    template <typename T>
    T* Put(T* control) {
        ui::RectOf(control->object())->Place({0, 1}, kCell, Next());
        return control;
    }
    ui::InputField* Field(const char* name, const char* hint) {
        return Put(ui::CreateInputField(name, parent, hint));
    }
    ui::Toggle* Toggle(const char* name, const char* caption) {
        return Put(ui::CreateToggle(name, parent, caption));
    }
    ui::Dropdown* Drop(const char* name, std::vector<std::string> options) {
        return Put(ui::CreateDropdown(name, parent, std::move(options)));
    }
    ui::Button* Button(const char* name, const char* caption) {
        return Put(ui::CreateButton(name, parent, caption));
    }
};

}  // namespace

// Nothing here looks for an earlier panel, so a second call would also add a second handler to
// SecretSetupButton.
SetupPanel* BuildSetupPanel() {
    ui::Canvas* canvas = ui::CreateCanvas("SetupCanvas", kSetupOrder, kReference);
    engine::Object* root = canvas->object();
    ui::RectOf(ui::CreateImage("SetupBackground", root, kBackground)->object())->Stretch();
    // On an object of its own: the panel keeps running while its canvas is hidden.
    auto* p = engine::Object::Create("SetupPanel")->AddComponent<SetupPanel>();
    p->SetupCanvas = root;
    // Its toggles, fields and choices are read when it is saved.
    ui::MarkForm(root);
    Grid g{root};
    p->WebAddrIF = g.Field("WebAddrIF", "web address");
    p->LocalDirIF = g.Field("LocalDirIF", "local menu file");
    p->CurrAddrIF = g.Field("CurrAddrIF", "address in use");
    p->OthAddrIF = g.Field("OthAddrIF", "other address");
    p->AllowSetupTOG = g.Toggle("AllowSetupTOG", "Setup access");
    p->CheatTOG = g.Toggle("CheatTOG", "Cheat");
    p->DevTOG = g.Toggle("DevTOG", "Developer mode");
    p->ShowDevLevelsTOG = g.Toggle("ShowDevLevelsTOG", "Developer levels");
    p->ShowTrackerNumbersTOG = g.Toggle("ShowTrackerNumbersTOG", "Tracker numbers");
    p->FastFadeTOG = g.Toggle("FastFadeTOG", "Fast fade");
    p->FrameRateIF = g.Field("FrameRateIF", "frame rate");
    p->AutoCompleteTOG = g.Toggle("AutoCompleteTOG", "Auto-complete test");
    p->DownLoadVideosTOG = g.Toggle("DownLoadVideosTOG", "Download videos");
    p->TestSomeThingTOG = g.Toggle("TestSomeThingTOG", "Test something");
    p->GuiSkinDD = g.Drop("GuiSkinDD", {"Skin 0", "Skin 1", "Skin 2"});
    p->BackgroundTypeDD = g.Drop("BackgroundTypeDD",
                                 {"Background 0", "Background 1", "Background 2", "Background 3"});
    p->SpriteTypeDD = g.Drop("SpriteTypeDD", {"Sprites 0", "Sprites 1", "Sprites 2", "Sprites 3"});
    // Starts without options; the panel has FillSoundsListDD for them.
    p->SoundsListDD = g.Drop("SoundsListDD", {});
    p->VidSpeedSLD = g.Put(ui::CreateSlider("VidSpeedSLD", root, 10, 300, 100));
    p->VidSpeedSLD->wholeNumbers = true;
    // The component needs both the slider and the label. The label takes a grid slot of its own,
    // so it must be placed straight after the slider to appear beneath it (slots 18 and 19, rows 2
    // and 3 of the second column).
    auto* speedText = p->VidSpeedSLD->object()->AddComponent<VidPlaybackSpeedtext>();
    speedText->VidSpeedSLD = p->VidSpeedSLD.get();
    speedText->VidPlaybackSpeedTXT = g.Put(ui::CreateLabel("VidPlaybackSpeedTXT", root, "", 20));
    p->VidConnectionDD = g.Drop("VidConnectionDD", {"Default", "Download", "Online"});
    // The panel has its own pair of lookups for this dropdown, ReturnMovQualCode and
    // FindMovQualDDValue. Check both before changing or reordering these texts.
    p->MovQualDD = g.Drop("MovQualDD", {"1  low", "3  medium", "5  high", "7  full", "11 low HQ",
                                        "13 medium HQ", "15 high HQ", "17 full HQ"});
    p->GameTypeDD = g.Drop("GameTypeDD", {"Normal", "Timed", "Find count"});
    p->GameTypeValIF = g.Field("GameTypeValIF", "game type value");
    p->TwoPlayerTOG = g.Toggle("TwoPlayerTOG", "Two players");
    p->TapPenTOG = g.Toggle("TapPenTOG", "Tap penalty");
    p->TapPenCountIF = g.Field("TapPenCountIF", "tap penalty count");
    p->TapPenSecsIF = g.Field("TapPenSecsIF", "tap penalty seconds");
    p->TapPenWaitIF = g.Field("TapPenWaitIF", "tap penalty wait");
    p->ResetScoresTOG = g.Toggle("ResetScoresTOG", "Reset scores");
    p->ResetEventLogTOG = g.Toggle("ResetEventLogTOG", "Reset all data");
    p->ResetDeviceTOG = g.Toggle("ResetDeviceTOG", "Reset device");
    // The controls above fill 32 slots, two full columns, so this one opens the third column at x
    // = 40 + 2 * 460 = 960.
    p->UnlinkEmailbut = g.Button("UnlinkEmailbut", "Unlink e-mail");
    p->UnlinkGooglebut = g.Button("UnlinkGooglebut", "Unlink Google");
    ui::Button* save = g.Button("ExitSetupButton", "Save");
    ui::Button* cancel = g.Button("CancelSetupButton", "Cancel");
    ui::Button* copyWeb = g.Button("CopyWebAddrButton", "Use web address");
    ui::Button* copyLocal = g.Button("CopyLocalDirButton", "Use local file");
    // Has to stay the last control taken from the grid: the box is made several rows tall below,
    // but Next has advanced by only one slot, so a control added after it would land inside the
    // box.
    p->SysInfoIF = g.Field("SysInfoIF", "");
    p->SysInfoIF->readOnly = true;
    // The system's details take many lines: a taller box, the lines wrapped in it.
    p->SysInfoIF->lineType = ui::InputField::LineType::MultiLineNewline;
    // Five rows less the gap after the last one: 5 * 52 - (52 - 44) = 252.
    ui::RectOf(p->SysInfoIF->object())->sizeDelta.y =
        kSysInfoRows * kRowStep - (kRowStep - kCell.y);
    // A field without a text component keeps its default look.
    if (auto* text = p->SysInfoIF->textComponent.get()) {
        text->wordWrap = true;
        text->fontSize = kSysInfoFont;
        text->alignment = ui::TextAnchor::UpperLeft;
    }
    // Placed outside the grid, 20 units in from the bottom right corner, so it uses no slot.
    p->ScreenDPIInfoTF = ui::CreateLabel("ScreenDPIInfoTF", root, "", 20);
    ui::RectOf(p->ScreenDPIInfoTF->object())->Place({1, 0}, {420, 120}, {-20, 20});

    engine::Ref<SetupPanel> self(p);
    // Fits handlers that take no arguments and return nothing; the others below need lambdas of
    // their own. The button is used unchecked, so it must not be null.
    auto bind = [self](ui::Button* b, void (SetupPanel::*op)()) {
        b->onClick.Add([self, op] {
            if (SetupPanel* s = self.get())
                (s->*op)();
        });
    };
    bind(save, &SetupPanel::ExitSetupButton);
    bind(cancel, &SetupPanel::CancelSetupButton);
    bind(p->UnlinkEmailbut.get(), &SetupPanel::UnlinkEmail);
    bind(p->UnlinkGooglebut.get(), &SetupPanel::UnlinkkGoogle);
    engine::Ref<ui::InputField> web(p->WebAddrIF.get()), local(p->LocalDirIF.get());
    // Both copy buttons share CopyText, and the captured field decides which address is passed to
    // it.
    copyWeb->onClick.Add([self, web] {
        if (SetupPanel* s = self.get())
            s->CopyText(web.get());
    });
    copyLocal->onClick.Add([self, local] {
        if (SetupPanel* s = self.get())
            s->CopyText(local.get());
    });
    // The event delivers the new index, but SoundListChanged takes no argument, so it is dropped
    // here.
    p->SoundsListDD->onValueChanged.Add([self](int) {
        if (SetupPanel* s = self.get())
            s->SoundListChanged();
    });
    // The lookup runs once, so the menu's button must exist before this function is called.
    // Without it the panel is still built, but nothing here opens it and nothing is logged.
    if (engine::Object* open = engine::Object::Find("SecretSetupButton"))
        if (auto* button = open->GetComponent<ui::Button>())
            bind(button, &SetupPanel::LoadSetupButton);
    // Matches SetupPanelVisible, which starts out false.
    root->SetActive(false);
    return p;
}
