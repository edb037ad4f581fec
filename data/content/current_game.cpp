/*
 * Decides how a level's video arrives and sums up the state of its two parts. The level
 * constructor runs Reset, which first picks download or stream, then builds VF and LL with that
 * choice; the owner calls StartDownloads afterwards. From then on status, progress and error text
 * are read from the parts on request, while the object's own Status only fills in when they are
 * neither failed nor both ready. Objects made from a video or a bare kind have no parts and rely
 * on Status alone.
 */
#include "data/content/current_game.h"

#include "core/app/app.h"
#include "core/zrf/zrf_options.h"
#include "engine/core/behaviour.h"
#include "engine/core/device.h"

CurrentGame::CurrentGame(std::string LevelCode_, int VersionNo_, enumLoadSource /*LevelSource*/,
                         int Moviequality_, std::optional<PlaySettings> PS_, bool IsMZLevel,
                         bool DoNotDelete_, int MenuMaxScore_, int HintsVersionNo_)
    : PS(PS_ ? *PS_ : App::CSI->DefaultPlaySettings),
      DoNotDelete(DoNotDelete_),
      MZLevel(IsMZLevel),
      MenuMaxScore(MenuMaxScore_),
      HintsVersionNo(HintsVersionNo_),
      Moviequality(Moviequality_) {
    // Both belong to the base class, so the initialiser list cannot set them; they must be in
    // place before Reset hands them to the parts.
    LevelCode = std::move(LevelCode_);
    VersionNo = VersionNo_;
    Reset();
}

CurrentGame::CurrentGame(std::shared_ptr<::MZVid> video) : MV(std::move(video)) {
    Status = enumLoadStatus::Ready;
    Type = CGLoadType::MZVid;
}

CurrentGame::CurrentGame(CGLoadType type) : Type(type) {
    Status = enumLoadStatus::Ready;
}

void CurrentGame::Reset() {
    // Has to come first: the video part is built from the flags set here.
    SetDownLoadVidFiles();
    Status = enumLoadStatus::Loading;
    DownLoadAssetFiles = !App::CSI->OverrideWithDownLoadVidFile && !MZLevel;
    VF = std::make_shared<VidFile>(LevelCode, DownLoadVidFiles, DownLoadAssetFiles, VersionNo,
                                   Moviequality, DoNotDelete);
    // A cached video counts as downloaded, also when streaming was chosen.
    if (VF->InCache)
        DownLoadVidFiles = true;
    LL = std::make_shared<LevelLoad>(LevelCode, MZLevel, VersionNo, MenuMaxScore);
}

void CurrentGame::SetDownLoadVidFiles() {
    using P = engine::RuntimePlatform;
    const auto& csi = *App::CSI;
    TestVidStream = false;
    DownLoadVidFiles = true;
    // An override beats every rule below, including the platform's, and never leads to a trial
    // stream.
    if (App::OverrideVidConnectType != enumVidConnectType::Default) {
        DownLoadVidFiles = App::OverrideVidConnectType == enumVidConnectType::Download;
        return;
    }
    const P platform = engine::Device::platform();
    if (platform == P::WebGLPlayer || platform == P::WindowsPlayer) {
        DownLoadVidFiles = false;
        return;
    }
    // After a failed stream the true set at the top stands, so the next Reset downloads instead.
    if (App::StreamFailed)
        return;
    switch (platform) {
        case P::Android:
            DownLoadVidFiles = csi.AndroidDownLoadVidFiles;
            break;
        case P::IPhonePlayer:
            DownLoadVidFiles = csi.IPhonePlayerDownLoadVidFiles;
            break;
        case P::OSXPlayer:
            DownLoadVidFiles = csi.OSXPlayerDownLoadVidFiles;
            break;
        case P::OSXEditor:
            DownLoadVidFiles = csi.OSXEditorDownLoadVidFiles;
            break;
        case P::WindowsEditor:
            DownLoadVidFiles = csi.WinEditorDownLoadVidFiles;
            break;
        default:
            break;
    }
    // Where the stream option is offered, the player's choice replaces the platform setting picked
    // above.
    if (csi.StreamTogOptions.IsOptionAvailable())
        DownLoadVidFiles = !ZRF::X::IsStreamUserSelected();
    if (platform == P::Android)
        return;
    // A trial stream replaces a download only while streaming is untested: with TestStreamInit on
    // and a download chosen, the result is TestVidStream true and DownLoadVidFiles false.
    if (!App::StreamTested && csi.TestStreamInit && DownLoadVidFiles) {
        TestVidStream = true;
        DownLoadVidFiles = false;
    }
}

enumLoadStatus CurrentGame::GetStatus() const {
    if (VF) {
        const auto video = VF->GetStatus();
        const auto level = LL ? LL->GetStatus() : enumLoadStatus::Ready;
        // Failure is checked first, so one failed part fails the game even when the other is
        // ready.
        if (video == enumLoadStatus::Failed || level == enumLoadStatus::Failed)
            return enumLoadStatus::Failed;
        if (video == enumLoadStatus::Ready && level == enumLoadStatus::Ready)
            return enumLoadStatus::Ready;
        return Status;
    }
    return LL ? LL->GetStatus() : Status;
}

bool CurrentGame::DataIsReady() const {
    if (VF)
        return VF->GetStatus() == enumLoadStatus::Ready && LL &&
               LL->GetStatus() == enumLoadStatus::Ready;
    return !LL || LL->GetStatus() == enumLoadStatus::Ready;
}

int CurrentGame::Progress() {
    if (DataIsReady()) {
        iProgress = 90;
        return 90;
    }
    // With the level at 50 and the download at 40 this gives 10 + 28 = 38. A streamed video has no
    // VL, so only the level's fifth counts until the data is ready.
    iProgress = LL ? LL->Progress() * 0.2f : 0.f;
    if (VF && VF->VL)
        iProgress += VF->Progress() * 0.7f;
    return static_cast<int>(iProgress);
}

bool CurrentGame::FastFade() const {
    return !VF || VF->GetStatus() == enumLoadStatus::Ready;
}

void CurrentGame::CancelDownload() {
    // Only raises a flag on the download; the parts stay in place.
    if (VF && VF->VL)
        VF->VL->CancelDownload = true;
}

std::string CurrentGame::GetErrorMessage() const {
    // A video part that failed without a download (a refused name) has its own text.
    std::string message = VF ? (VF->VL ? VF->VL->ErrMessage : VF->ErrMessage) : std::string();
    if (LL) {
        if (!message.empty())
            message += "\n";
        message += LL->ErrMessage;
    }
    return message;
}

void CurrentGame::StartDownloads(engine::Behaviour& owner) {
    // Each part goes along as its routine's keep-alive, so a Reset that replaces the part does not
    // free it under a running routine.
    if (LL && LL->FL)
        owner.StartRoutine(LL->FL->Load(LL->FL->filename), LL->FL);
    if (VF && VF->VL)
        owner.StartRoutine(VF->VL->enumDownLoadWebFileToLocal(), VF->VL);
}
