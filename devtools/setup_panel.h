#pragma once
// The developer setup panel of the main menu: menu-file addresses, developer and test
// switches, the frame-rate target, skins and sounds, the video speed, connection type and
// quality, the default play settings, three resets, the device's screen and system texts
// and the removal of a sign-in from the account.
//
// A save reads and checks every field first and changes nothing when one is wrong (the
// reason is in lastError and the log); only then are the settings written in their order.
// Setup access can be taken away here but never granted: that is an administrator's.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <optional>
#include <string>
#include <vector>

class SetupPanel : public engine::Behaviour {
  public:
    template <typename T>
    using R = engine::Ref<T>;
    R<engine::ui::InputField> WebAddrIF, LocalDirIF, CurrAddrIF, OthAddrIF, FrameRateIF,
        GameTypeValIF, TapPenCountIF, TapPenSecsIF, TapPenWaitIF, SysInfoIF;
    R<engine::ui::Toggle> AllowSetupTOG, CheatTOG, DevTOG, ShowDevLevelsTOG, ShowTrackerNumbersTOG,
        FastFadeTOG, AutoCompleteTOG, DownLoadVideosTOG, TestSomeThingTOG, TwoPlayerTOG, TapPenTOG,
        ResetScoresTOG, ResetEventLogTOG, ResetDeviceTOG;
    R<engine::ui::Dropdown> GuiSkinDD, BackgroundTypeDD, SpriteTypeDD, SoundsListDD,
        VidConnectionDD, MovQualDD, GameTypeDD;
    R<engine::ui::Slider> VidSpeedSLD;
    R<engine::ui::Label> ScreenDPIInfoTF;
    R<engine::ui::Button> UnlinkEmailbut, UnlinkGooglebut;
    R<engine::Object> SetupCanvas;
    bool SetupPanelVisible = false;
    std::string OrigCurrAddr;
    // Why the last save was refused; "" after a save that went through.
    std::string lastError;

    void Update() override;

    void LoadSetupButton();
    void LoadSetup();
    // False, changing nothing, when a field cannot be read.
    bool SaveSetup();
    // Saves and closes; a refused save keeps the panel open.
    void ExitSetupButton();
    void CancelSetupButton();
    void CopyText(engine::ui::InputField* CopyAddrIF);
    void SoundListChanged();
    static void ExitAppWithPause(float Pause);
    void UnlinkEmail();
    void UnlinkkGoogle();
    void SetUnLinksButtons();

    static std::string ReturnDDCode(const engine::ui::Dropdown* DD, int DDValue);
    static int FindDDValue(const std::string& str, const engine::ui::Dropdown* DD);
    std::string ReturnMovQualCode() const;
    int FindMovQualDDValue(const std::string& str) const;
    static void FillDropDown(engine::ui::Dropdown* DD, const std::vector<std::string>& ListArr);
    void FillSoundsListDD();
    static std::string RetSysInfoStr();
    void SetScreenInfo();
    static float GetDPI() { return 1; }

  private:
    void StartUnlink();
    engine::Routine CloseIrisLater();
};
