/*
 * Plays one video, a list of clips or a plain address through up to two engine players and a
 * video-site player, and keeps playback inside the stretch from StartFrame to EndFrame. Prepare
 * chooses the player and loads it, and Play starts it and turns on the loop check. From then on
 * Update polls the position each frame, and a player's finished event forces the same check. At
 * the end of the stretch the check either restarts the clip or prepares the next one in the list.
 * CurrentVPIndex says which player the picture, sound and frame numbers come from, so it changes
 * together with the textures.
 */
#include "moszel/video_control.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "core/sound/music_player.h"
#include "engine/core/log.h"
#include "moszel/controller_youtube_player.h"
#include "moszel/mz_menu_control.h"
#include "moszel/mz_vid_list.h"
#include "moszel/screen_shot_thumbnail.h"
#include "moszel/tile_grid_view.h"
#include "moszel/vd_options_panel.h"
#include "moszel/video_controler_ui.h"

#include <chrono>

// True while fewer than t seconds have passed since DT.
bool VideoControl::IgnoreSlideChg(engine::Clock::time_point DT, float t) {
    return std::chrono::duration<double>(engine::Clock::Now() - DT).count() < t;
}

void VideoControl::Start() {
    // The order matters: CurrentVPIndex indexes this list, so CYTP must stand at CYTPVPIndex and
    // the engine players at 0 and 1, as in the switch in Player.
    VPList = {CVP1, CVP2, CYTP};
}

KWVideoplayer* VideoControl::Player(int index) const {
    // Before start (a caller preparing in the same frame the scene was built) the fields
    // stand in for the list.
    if (VPList.empty()) {
        switch (index) {
            case 0:
                return CVP1.get();
            case 1:
                return CVP2.get();
            case CYTPVPIndex:
                return CYTP.get();
            default:
                return nullptr;
        }
    }
    return index >= 0 && index < static_cast<int>(VPList.size()) ? VPList[index].get() : nullptr;
}

void VideoControl::SetVC(KWVideoplayer* player, bool on) {
    if (!player)
        return;
    // A player sharing this control's object keeps the object on.
    if (player->object() != object())
        player->object()->SetActive(on);
    player->SetEnabled(on);
}

int VideoControl::CurrentFrame() const {
    const KWVideoplayer* player = CurrentVC();
    return player ? static_cast<int>(player->frame()) : 0;
}

int VideoControl::FrameCount() const {
    KWVideoplayer* player = CurrentVC();
    return player ? player->frameCount() : 0;
}

void VideoControl::SwitchToYouTubePlayer(bool ShowYouTube) {
    // Without a site player the first engine player is used, even for a site video.
    const int next = ShowYouTube && CYTP ? CYTPVPIndex : 0;
    // The player that was current stops (the second engine player too), so no clip and no
    // sound go on behind the new one. A player staying current is left alone: preparing
    // its address again only resumes it.
    if (next != CurrentVPIndex)
        if (KWVideoplayer* old = CurrentVC()) {
            old->Stop();
            SetVC(old, false);
        }
    // The first engine player and the site player exclude each other, so the one not chosen is
    // silenced even if it was not current, for example when the second engine player was.
    KWVideoplayer* other = Player(next == CYTPVPIndex ? 0 : CYTPVPIndex);
    if (other && other != CurrentVC()) {
        other->Stop();
        SetVC(other, false);
    }
    // Set only after the stops above, which need CurrentVC() to give the old player still.
    CurrentVPIndex = next;
    EnableVC(CurrentVC());
}

// Switches the player on and points both the full picture and the tiles at its texture. Without
// this after a change of player they would go on showing the old one.
void VideoControl::EnableVC(KWVideoplayer* player) {
    if (!player)
        return;
    SetVC(player, true);
    if (engine::ui::Image* image = VideoImage.get())
        image->texture = player->VP->CurrentTexture();
    if (TileGridView* tiles = TilesView.get())
        tiles->texture = player->VP->CurrentTexture();
}

// Shows a still picture in the tiles; null puts the current player's video back.
void VideoControl::ShowPictureInTiles(const std::shared_ptr<engine::Texture>& picture) {
    TileGridView* tiles = TilesView.get();
    if (!tiles)
        return;
    if (picture)
        tiles->texture = picture;
    else if (KWVideoplayer* player = CurrentVC())
        tiles->texture = player->VP->CurrentTexture();
}

int VideoControl::MinFrameLoop() const {
    return App::CSI->MoszelMinFrameLoop;
}

// Hands out a copy, so the end points ChangeEndPoints writes into the current video do not alter
// the list's entry. For a random list each call builds the clip anew with the shortest loop and
// the clip length. The index must be within the list.
std::shared_ptr<MZVid> VideoControl::ClipAt(int index) const {
    const MZVid& clip = CurrentMZVCL->VidClipList[static_cast<std::size_t>(index)];
    if (CurrentMZVCL->Random)
        return std::make_shared<MZVid>(clip, true, MinFrameLoop(), CurrentMZVCL->ClipLength);
    return std::make_shared<MZVid>(clip);
}

void VideoControl::Prepare(std::shared_ptr<MZVidClipList> MZVCL, bool PlayAudio,
                           float CheckFrameRate, int CheckFrameCount, float playbackSpeed) {
    CurrentMZVCL = std::move(MZVCL);
    CurrentMZVCLIndex = 0;
    if (!CurrentMZVCL || CurrentMZVCL->VidClipList.empty()) {
        engine::Log::Warning("VideoControl: an empty clip list plays nothing");
        return;
    }
    // Passing false for ClearPrevious keeps the list that was just set.
    Prepare(ClipAt(0), PlayAudio, CheckFrameRate, CheckFrameCount, playbackSpeed, false);
}

void VideoControl::Prepare(std::shared_ptr<MZVid> MZV, bool PlayAudio, float CheckFrameRate,
                           int CheckFrameCount, float playbackSpeed, bool ClearPrevious) {
    UseAudio = PlayAudio;
    CurrentMZV = MZV;
    // A video prepared on its own drops the list, so CheckVideoLoop repeats that video and does
    // not move on to a clip of the old list.
    if (ClearPrevious) {
        CurrentMZVCL = nullptr;
        CurrentMZVCLIndex = 0;
    }
    if (!MZV)
        return;
    StartFrame = MZV->StartFrame;
    EndFrame = MZV->EndFrame;
    SwitchToYouTubePlayer(MZV->VidType == static_cast<int>(MZVidType::YouTubeVideo));
    // The quality is handed over before Prepare, so the site player has it when it loads the
    // video.
    if (auto* site = dynamic_cast<ControllerYoutubePlayer*>(CurrentVC()))
        site->CurrentYTQ = CurrentYTQ;
    if (KWVideoplayer* player = CurrentVC())
        player->Prepare(*MZV, PlayAudio, CheckFrameRate, CheckFrameCount, playbackSpeed);
    // The second engine player gets the same clip, ready for SwitchVideoPlayers to swap to at the
    // end of the stretch.
    if (UseVideoPlayerCount == 2 && CurrentVPIndex != CYTPVPIndex && CVP2)
        CVP2->Prepare(*MZV, PlayAudio, CheckFrameRate, CheckFrameCount, playbackSpeed);
}

void VideoControl::Prepare(const std::string& Url, bool PlayAudio, float CheckFrameRate,
                           int CheckFrameCount, float playbackSpeed) {
    // A plain address has no stretch. With both ends at -1 CheckVideoLoop leaves it alone.
    StartFrame = EndFrame = -1;
    UseAudio = PlayAudio;
    CurrentMZV = nullptr;
    CurrentMZVCL = nullptr;
    SwitchToYouTubePlayer(false);
    for (KWVideoplayer* player : {CVP1.get(), UseVideoPlayerCount == 2 ? CVP2.get() : nullptr})
        if (player) {
            player->SetStartFrame(-1);
            player->SetEndFrame(-1);
            player->Prepare(Url, PlayAudio, CheckFrameRate, CheckFrameCount, playbackSpeed);
        }
}

void VideoControl::Play() {
    engine::Log::Info("PLAY VC {}", object()->name());
    MainVideo = true;
    if (CVP2 && CurrentVPIndex != 1)
        CVP2->Pause();
    // Starts the LoopChangSecs pause in which the polled check does nothing, so a position from
    // before the start is not taken for the end of a loop.
    LastLoopStart = engine::Clock::Now();
    SetInitialSliders();
    KWVideoplayer* player = CurrentVC();
    if (!player)
        return;
    // A clip with a start frame is first sought there unless it already stands on it; a StartFrame
    // of -1 plays from the present position.
    if (CurrentFrame() != StartFrame && StartFrame != -1) {
        player->Pause();
        player->SetFrame(StartFrame, true, false, false);
    } else {
        player->Play([this](bool looping) { VidLoopFinishedEvent(looping); });
    }
    if (CurrentMZV && !CurrentMZV->HasIcon &&
        CurrentMZV->VidType == static_cast<int>(MZVidType::Normal))
        TakeVideoThumbnail();
    if (UseAudio)
        MusicPlayer::StopMenuMusic();
    EnableVC(player);
    RunCheckVideoLoop = true;
}

void VideoControl::TakeVideoThumbnail() {
    ScreenShotThumbnail* taker = SST.get();
    KWVideoplayer* player = CurrentVC();
    if (taker && player && CurrentMZV)
        taker->CreateVideoThumbnail(player->VP, CurrentMZV, true);
}

// Turning the grid on gives each player its own render texture and shows that in the matching
// image. Turning it off takes the target textures away again.
void VideoControl::SwitchGridView() {
    ShowGridView = !ShowGridView;
    if (engine::ui::Canvas* canvas = GridCanvas.get())
        canvas->object()->SetActive(ShowGridView);
    for (std::size_t i = 0; i < kGridViewCount; ++i) {
        const auto& player = VideoPlayerList[i];
        if (!player)
            continue;
        engine::ui::Image* image = RawImageList[i].get();
        if (!ShowGridView) {
            player->SetTargetTexture(nullptr);
        } else if (image && RenderTextureList[i]) {
            player->SetTargetTexture(RenderTextureList[i]);
            image->texture = RenderTextureList[i];
        }
    }
}

void VideoControl::Stop() {
    RunCheckVideoLoop = false;
    if (KWVideoplayer* player = CurrentVC())
        player->Stop();
}

// Each end takes -1 for "no limit", and anything lower leaves that end as it was:
// ChangeEndPoints(-2, 300) moves only the end. A new value goes to this control, the current video
// and the player, which must agree.
void VideoControl::ChangeEndPoints(int newStartFrame, int newEndFrame) {
    KWVideoplayer* player = CurrentVC();
    if (newStartFrame >= -1) {
        StartFrame = newStartFrame;
        if (CurrentMZV)
            CurrentMZV->StartFrame = newStartFrame;
        if (player)
            player->SetStartFrame(newStartFrame);
    }
    if (newEndFrame >= -1) {
        EndFrame = newEndFrame;
        if (CurrentMZV)
            CurrentMZV->EndFrame = newEndFrame;
        if (player)
            player->SetEndFrame(newEndFrame);
    }
    // Applies the new ends without waiting for the next frame, though the pause after a loop start
    // and a running seek still hold it back.
    CheckVideoLoop(false);
}

void VideoControl::Update() {
    CheckVideoLoop(false);
    if (VideoControlerUI* panel = VCUI.get())
        panel->SetVidPositionSL();
}

void VideoControl::SetInitialSliders() {
    // A frame count of 0 gives the sliders no range to work with, so they are left as they are.
    if (FrameCount() > 0)
        if (VideoControlerUI* panel = VCUI.get())
            panel->SetInitialSliders(CurrentMZV);
}

void VideoControl::SaveStartEndChanges() {
    // Nothing is written unless the player moved a slider, so just watching a video does not store
    // the library.
    if (!CurrentMZV || !VCUI || !VCUI->SliderChanged)
        return;
    CurrentMZV->StartFrame = StartFrame;
    CurrentMZV->EndFrame = EndFrame;
    CurrentMZV->FrameCount = FrameCount();
    if (KWVideoplayer* player = CurrentVC())
        CurrentMZV->FrameRate = static_cast<float>(player->VP->FrameRate());
    MZVidList::Current().Save();
}

void VideoControl::DeleteVidClip() {
    if (!CurrentMZV)
        return;
    MZVidList::Current().RemoveVid(*CurrentMZV);
    // The options panel's list shows the library: the video leaves it at once.
    if (MZMenuControl* menu = ZMC.get())
        if (auto* options = dynamic_cast<VDOptionsPanel*>(menu->VOD.get()))
            options->RefreshFileCombo();
}

void VideoControl::VidLoopFinishedEvent(bool /*isLooping*/) {
    CheckVideoLoop(true);
}

// Decides whether the stretch is over. With a stretch of 100 to 400, frame 250 does nothing, frame
// 400 ends the loop, and frame 94 restarts it for lying more than 5 frames before the start; 95 to
// 99 are let pass. With EndFrame at -1 the end is known only from the forced call.
void VideoControl::CheckVideoLoop(bool ForceEndLoop) {
    KWVideoplayer* player = CurrentVC();
    if (!RunCheckVideoLoop || !player || (StartFrame == -1 && EndFrame == -1))
        return;
    if (!ForceEndLoop) {
        // A running seek or a loop just started can still report the old frame, which would set
        // off a second switch.
        if (IgnoreSlideChg(LastLoopStart, LoopChangSecs) || player->isSeeking)
            return;
        const int frame = CurrentFrame();
        if (frame < EndFrame || EndFrame == -1) {
            if (frame < StartFrame - 5) {
                engine::Log::Info("CheckVideoLoop before the stretch: frame {} start {}", frame,
                                  StartFrame);
                SwitchVideoPlayers();
                LastLoopStart = engine::Clock::Now();
            }
            return;
        }
    }
    engine::Log::Info("CheckVideoLoop {} frame {} forced {}", object()->name(), CurrentFrame(),
                      ForceEndLoop);
    // A single clip that is not random restarts in place. A random list of one goes the other way,
    // because preparing it again gives a new stretch.
    if (!CurrentMZVCL || (CurrentMZVCL->VidClipList.size() == 1 && !CurrentMZVCL->Random)) {
        SwitchVideoPlayers();
    } else {
        const int next = CurrentMZVCLIndex + 1;
        // Wraps round: in a list of three, index 2 gives 3, which is out of range, so the first
        // clip follows.
        CurrentMZVCLIndex = next < static_cast<int>(CurrentMZVCL->VidClipList.size()) ? next : 0;
        StartFrame = EndFrame = -1;
        SwitchVideos();
    }
    LastLoopStart = engine::Clock::Now();
}

void VideoControl::SwitchVideoPlayers() {
    KWVideoplayer* current = CurrentVC();
    KWVideoplayer* alt = AltVC();
    if (!current)
        return;
    // With no second engine player to swap with, or with the site player current, the same player
    // is sought back to the start.
    if (UseVideoPlayerCount == 1 || !alt || alt == current || CurrentVPIndex == CYTPVPIndex) {
        current->SetFrame(StartFrame, false, false, false);
        return;
    }
    // The finished player waits, sought back and paused, for its next turn.
    current->SetFrame(StartFrame, false, true, false);
    // The other player was prepared with the same clip, so it can take over while this one seeks.
    // It gets the finished event too, so the next end is noticed as well.
    alt->Play([this](bool looping) { VidLoopFinishedEvent(looping); });
    CurrentVPIndex = NextVPIndex();
    EnableVC(alt);
}

void VideoControl::SwitchVideos() {
    // With two engine players the list moves on as well: both are prepared with the next
    // clip and the current one plays it from its own stretch.
    const auto list = CurrentMZVCL;
    const bool oneClip = list->VidClipList.size() == 1;
    Prepare(ClipAt(CurrentMZVCLIndex), UseAudio, -1, -1, -1, false);
    // Read after Prepare, which may have changed between an engine player and the site player for
    // this clip.
    KWVideoplayer* player = CurrentVC();
    if (!player)
        return;
    StartRoutine(CheckPrepareThen(engine::Ref<KWVideoplayer>(player), oneClip, list));
}

// Waits a frame and then until the player is prepared, since seeking or playing needs the new clip
// loaded. The list is passed along to tell whether it is still the one in use.
engine::Routine VideoControl::CheckPrepareThen(engine::Ref<KWVideoplayer> VP, bool oneClip,
                                               std::shared_ptr<MZVidClipList> expected) {
    co_await engine::NextFrame();
    co_await engine::Until([&] { return !VP || VP->isPrepared(); });
    // Another video or list may have been prepared during the wait; this routine then belongs to
    // the old list and must not start anything.
    if (!VP || CurrentMZVCL != expected)
        co_return;
    // A list of one keeps its video, so a seek to the new stretch and fresh sliders are enough.
    // Another clip goes through the whole of Play, with its thumbnail and loop check.
    if (oneClip) {
        SetInitialSliders();
        VP->SetFrame(StartFrame, false, false, false);
    } else {
        Play();
    }
}
