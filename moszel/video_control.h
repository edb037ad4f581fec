#pragma once
// Plays the video behind the puzzle through one clip player: a library video, a list of
// clips or a plain address. It loops the chosen stretch of frames (start to end frame) by
// watching the frame once per frame and seeking back, and at the end of a stretch of a
// list moves on to the next clip (or a new random stretch). The scene controller prepares
// it, polls the current player's prepared state and starts it.
//
// Three clip players: two engine players (with UseVideoPlayerCount 2 they take turns, so
// the seek back to a stretch's start happens on the player that is not shown) and the
// video-site player. Changing players stops the one that was current, so no clip keeps
// playing behind another. Without a video-site player a video-site entry plays through the
// first engine player. A new device video without an icon has one taken from the screen.
//
// The developer grid view shows up to four engine players side by side, each drawing into
// its own texture.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_vid.h"
#include "moszel/mz_vid_list.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class MZMenuControl;
class ScreenShotThumbnail;
class TileGridView;
class VideoControlerUI;

class VideoControl : public engine::Behaviour {
  public:
    engine::Ref<KWVideoplayer> CYTP;
    engine::Ref<MZMenuControl> ZMC;
    // What shows the video: it follows the current player's picture.
    engine::Ref<engine::ui::Image> VideoImage;
    engine::Ref<TileGridView> TilesView;
    // The clip controller panel kept in step with the playing frame.
    engine::Ref<VideoControlerUI> VCUI;
    engine::Ref<KWVideoplayer> CVP1;
    engine::Ref<KWVideoplayer> CVP2;
    engine::Ref<ScreenShotThumbnail> SST;
    // [CVP1, CVP2, CYTP], built at start.
    std::vector<engine::Ref<KWVideoplayer>> VPList;
    int CurrentVPIndex = 0;
    static constexpr int CYTPVPIndex = 2;
    // 1: one engine player; 2: the two engine players take turns.
    int UseVideoPlayerCount = 1;
    // The video-site quality chosen by the menu; not read here.
    int CurrentYTQ = 0;
    bool UseAudio = false;
    int StartFrame = -1;
    int EndFrame = -1;
    bool RunCheckVideoLoop = false;
    float LoopChangSecs = 0.3f;
    engine::Clock::time_point LastLoopStart = engine::Clock::Now() - std::chrono::hours(24 * 36500);
    std::shared_ptr<MZVidClipList> CurrentMZVCL;
    int CurrentMZVCLIndex = 0;
    // Set again by Play; nothing reads it.
    bool MainVideo = true;
    bool VPplay1 = false;
    bool VPAud1 = false;
    int VP1Frame = -1;

    // The developer grid view: entry i shows VideoPlayerList[i] drawing into
    // RenderTextureList[i] on RawImageList[i]; entries not wholly set are left out.
    static constexpr std::size_t kGridViewCount = 4;
    std::array<std::shared_ptr<engine::VideoPlayer>, kGridViewCount> VideoPlayerList;
    std::array<engine::Ref<engine::ui::Image>, kGridViewCount> RawImageList;
    std::array<std::shared_ptr<engine::Texture>, kGridViewCount> RenderTextureList;
    engine::Ref<engine::ui::Canvas> GridCanvas;
    bool ShowGridView = false;

    // The library video playing, or none; outlives the scene so other screens can ask.
    static inline std::shared_ptr<MZVid> CurrentMZV = engine::ClassWide(CurrentMZV);
    static bool PlayingMZVid() { return CurrentMZV != nullptr; }

    // The player in use, and the one that takes over at the next loop with two players.
    KWVideoplayer* CurrentVC() const { return Player(CurrentVPIndex); }
    KWVideoplayer* AltVC() const { return Player(NextVPIndex()); }
    int NextVPIndex() const {
        return CurrentVPIndex + 1 < UseVideoPlayerCount ? CurrentVPIndex + 1 : 0;
    }
    int CurrentFrame() const;
    int FrameCount() const;
    int MinFrameLoop() const;

    void Prepare(std::shared_ptr<MZVidClipList> MZVCL, bool PlayAudio, float CheckFrameRate,
                 int CheckFrameCount, float playbackSpeed);
    void Prepare(std::shared_ptr<MZVid> MZV, bool PlayAudio, float CheckFrameRate,
                 int CheckFrameCount, float playbackSpeed, bool ClearPrevious);
    void Prepare(const std::string& Url, bool PlayAudio, float CheckFrameRate, int CheckFrameCount,
                 float playbackSpeed);
    void Play();
    void Stop();
    void CheckVideoLoop(bool ForceEndLoop);
    void VidLoopFinishedEvent(bool isLooping);
    // The video-site player when ShowYouTube (and there is one), otherwise the first engine
    // player; the player that was current is stopped and switched off.
    void SwitchToYouTubePlayer(bool ShowYouTube);
    // A value of -1 or more replaces the stretch's start (end); -2 or less keeps it.
    void ChangeEndPoints(int newStartFrame, int newEndFrame);
    // After an edit on the panel: the current video's stretch, frame count and rate into
    // the library, which is saved.
    void SaveStartEndChanges();
    // Removes the current video from the library (and from the options panel's list).
    void DeleteVidClip();
    // Asks the thumbnail taker for the current video's icon from the current player, after
    // its delay.
    void TakeVideoThumbnail();
    // The developer grid view on or off.
    void SwitchGridView();
    // True while fewer than t seconds have passed since DT.
    static bool IgnoreSlideChg(engine::Clock::time_point DT, float t);

    void Start() override;
    void Update() override;
    // The panel's sliders for the current video, once its frames are known.
    void SetInitialSliders();
    // The tiles show this picture (the camera's) instead of the current player's; null puts
    // the player's back.
    void ShowPictureInTiles(const std::shared_ptr<engine::Texture>& picture);

  private:
    KWVideoplayer* Player(int index) const;
    void SetVC(KWVideoplayer* player, bool on);
    // Brings the player to the front: it is switched on and the video image and the tiles
    // show its picture.
    void EnableVC(KWVideoplayer* player);
    void SwitchVideoPlayers();
    void SwitchVideos();
    // Once `VP` is prepared: a one-clip list seeks to its new stretch, a longer list plays.
    // Ends without acting when another list or video was prepared meanwhile.
    engine::Routine CheckPrepareThen(engine::Ref<KWVideoplayer> VP, bool oneClip,
                                     std::shared_ptr<MZVidClipList> expected);
    std::shared_ptr<MZVid> ClipAt(int index) const;
};
