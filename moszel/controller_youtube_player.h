#pragma once
// The clip player of library videos that are video-site links: the video-site facility
// resolves the link and plays its stream on its own engine player, which this player takes
// as its VP so the frame rules of the contract keep working. Preparing is also starting.
// On each play the video's title and id are filled in from the facility (the library saved
// when they change) and its thumbnail is fetched into the cache.
#include "engine/video/video_site.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_vid.h"

#include <memory>

class IconImageBehaviour;

class ControllerYoutubePlayer : public KWVideoplayer {
  public:
    std::shared_ptr<engine::VideoSitePlayer> YTP = std::make_shared<engine::VideoSitePlayer>();
    // The quality handed to the facility (0 to 4): the options' choice.
    int CurrentYTQ = 0;
    std::shared_ptr<MZVid> CurrMZVid;
    engine::Ref<IconImageBehaviour> iconRemoteImageBehaviour;

    void Awake() override;

    void Play(BoolDelegate NewEndLoopAction) override;
    void Stop() override;
    void Prepare(const MZVid& MZV, bool PlayAudio, float CheckFrameRate, int CheckFrameCount,
                 float playbackSpeed) override;
    bool isPrepared() const override { return VP->IsPrepared() || VP->IsPlaying(); }
    void SetFrame(int FrameNo, bool AndPlay, bool AndPause, bool Reseek) override;

    // The library video's name and id from the facility, then its thumbnail.
    void GetYoutTubeData();
    void GetThumbNail();
};
