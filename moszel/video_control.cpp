#include "moszel/video_control.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"

#include <chrono>

namespace {

bool HeldBack(engine::Clock::time_point since, float seconds) {
    return std::chrono::duration<double>(engine::Clock::Now() - since).count() < seconds;
}

}  // namespace

int VideoControl::CurrentFrame() const {
    return CVP1 ? static_cast<int>(CVP1->frame()) : 0;
}

int VideoControl::FrameCount() const {
    return CVP1 ? CVP1->frameCount() : 0;
}

int VideoControl::MinFrameLoop() const {
    return App::CSI->MoszelMinFrameLoop;
}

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
    Prepare(ClipAt(0), PlayAudio, CheckFrameRate, CheckFrameCount, playbackSpeed, false);
}

void VideoControl::Prepare(std::shared_ptr<MZVid> MZV, bool PlayAudio, float CheckFrameRate,
                           int CheckFrameCount, float playbackSpeed, bool ClearPrevious) {
    UseAudio = PlayAudio;
    CurrentMZV = MZV;
    if (ClearPrevious) {
        CurrentMZVCL = nullptr;
        CurrentMZVCLIndex = 0;
    }
    if (!MZV || !CVP1)
        return;
    StartFrame = MZV->StartFrame;
    EndFrame = MZV->EndFrame;
    CVP1->Prepare(*MZV, PlayAudio, CheckFrameRate, CheckFrameCount, playbackSpeed);
}

void VideoControl::Prepare(const std::string& Url, bool PlayAudio, float CheckFrameRate,
                           int CheckFrameCount, float playbackSpeed) {
    StartFrame = EndFrame = -1;
    UseAudio = PlayAudio;
    CurrentMZV = nullptr;
    CurrentMZVCL = nullptr;
    if (!CVP1)
        return;
    CVP1->SetStartFrame(-1);
    CVP1->SetEndFrame(-1);
    CVP1->Prepare(Url, PlayAudio, CheckFrameRate, CheckFrameCount, playbackSpeed);
}

void VideoControl::Play() {
    engine::Log::Info("PLAY VC {}", object()->name());
    LastLoopStart = engine::Clock::Now();
    if (!CVP1)
        return;
    if (CurrentFrame() != StartFrame && StartFrame != -1) {
        CVP1->Pause();
        CVP1->SetFrame(StartFrame, true, false, false);
    } else {
        CVP1->Play([this](bool looping) { VidLoopFinishedEvent(looping); });
    }
    RunCheckVideoLoop = true;
}

void VideoControl::Stop() {
    RunCheckVideoLoop = false;
    if (CVP1)
        CVP1->Stop();
}

void VideoControl::VidLoopFinishedEvent(bool /*isLooping*/) {
    CheckVideoLoop(true);
}

void VideoControl::CheckVideoLoop(bool ForceEndLoop) {
    if (!RunCheckVideoLoop || !CVP1 || (StartFrame == -1 && EndFrame == -1))
        return;
    if (!ForceEndLoop) {
        if (HeldBack(LastLoopStart, LoopChangSecs) || CVP1->isSeeking)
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
    if (!CurrentMZVCL || (CurrentMZVCL->VidClipList.size() == 1 && !CurrentMZVCL->Random)) {
        SwitchVideoPlayers();
    } else {
        const int next = CurrentMZVCLIndex + 1;
        CurrentMZVCLIndex = next < static_cast<int>(CurrentMZVCL->VidClipList.size()) ? next : 0;
        StartFrame = EndFrame = -1;
        SwitchVideos();
    }
    LastLoopStart = engine::Clock::Now();
}

void VideoControl::SwitchVideoPlayers() {
    CVP1->SetFrame(StartFrame, false, false, false);
}

void VideoControl::SwitchVideos() {
    Prepare(ClipAt(CurrentMZVCLIndex), UseAudio, -1, -1, -1, false);
    const bool oneClip = CurrentMZVCL->VidClipList.size() == 1;
    StartRoutine([](VideoControl* self, bool one) -> engine::Routine {
        co_await engine::NextFrame();
        co_await engine::Until([self] { return self->CVP1 && self->CVP1->isPrepared(); });
        if (one)
            self->CVP1->SetFrame(self->StartFrame, false, false, false);
        else
            self->Play();
    }(this, oneClip));
}
