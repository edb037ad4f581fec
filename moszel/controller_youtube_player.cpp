/*
 * Drives the YTP player for one video at a time. Awake has to run first, since Play and SetFrame
 * read the player through VP. Prepare loads the link and picks the entry that Play later completes
 * with the title, ID and thumbnail.
 */
#include "moszel/controller_youtube_player.h"

#include "engine/core/log.h"
#include "moszel/mz_vid_list.h"
#include "moszel/site_thumbnail.h"

void ControllerYoutubePlayer::Awake() {
    // Before the contract's Start subscribes to the player's notifications.
    VP = YTP->Player();
}

void ControllerYoutubePlayer::Prepare(const MZVid& MZV, bool PlayAudio, float /*CheckFrameRate*/,
                                      int /*CheckFrameCount*/, float /*playbackSpeed*/) {
    SetStartFrame(MZV.StartFrame);
    SetEndFrame(MZV.EndFrame);
    YTP->SetUrl(MZV.FullFilePath);
    SetUseAudio(PlayAudio);
    isSeeking = PauseAfterSeek = PlayAfterSeek = false;
    prvframeCount = -1;
    // The library's own entry when there is one, so the details found land in the library.
    CurrMZVid = nullptr;
    // Both ID and path have to match. Otherwise a private copy is used, and details written to it
    // do not reach the library.
    if (auto found = MZVidList::Current().Find(std::to_string(MZV.ID));
        found && found->FullFilePath == MZV.FullFilePath)
        CurrMZVid = found;
    else
        CurrMZVid = std::make_shared<MZVid>(MZV);
    YTP->SetQuality(CurrentYTQ);
    YTP->ReInit();
    YTP->PlayLink(MZV.FullFilePath);
}

void ControllerYoutubePlayer::Play(BoolDelegate /*NewEndLoopAction*/) {
    prvframeCount = static_cast<int>(VP->FrameCount());
    YTP->Play();
    GetYoutTubeData();
}

void ControllerYoutubePlayer::Stop() {
    YTP->Stop();
}

void ControllerYoutubePlayer::SetFrame(int FrameNo, bool /*AndPlay*/, bool /*AndPause*/,
                                       bool /*Reseek*/) {
    const auto rate = static_cast<float>(VP->FrameRate());
    // Converts a frame to seconds: frame 75 at 25 frames per second seeks to 3. Without a known
    // rate it seeks to the start.
    YTP->Seek(rate > 0 ? static_cast<float>(FrameNo) / rate : 0.0f);
}

void ControllerYoutubePlayer::GetYoutTubeData() {
    if (!CurrMZVid)
        return;
    bool changed = false;
    // Only empty fields are filled, so an existing name or ID is kept and an unchanged entry
    // causes no save.
    if (CurrMZVid->Name.empty() && !YTP->VideoTitle().empty()) {
        CurrMZVid->Name = YTP->VideoTitle();
        changed = true;
    }
    if (CurrMZVid->YoutubeID().empty() && !YTP->VideoId().empty()) {
        CurrMZVid->SetYoutubeID(YTP->VideoId());
        changed = true;
    }
    if (changed)
        MZVidList::Current().Save();
    GetThumbNail();
}

void ControllerYoutubePlayer::GetThumbNail() {
    LoadSiteThumbnail(iconRemoteImageBehaviour.get(), CurrMZVid, true);
}
