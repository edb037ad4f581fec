/*
 * Translates between slider values of 0 to 1000 and video frames, in both directions.
 * SetInitialSliders places the sliders from the stored stretch; later changes reach a handler,
 * which works out a frame, seeks the current player and hands the stretch to ChangeEndPoints.
 * SetSlider fires the change event of the slider it moves, so one handler can run inside another.
 * The change times and the flags StartSliderChanged and EndSliderChanged tell such follow-on
 * events from a drag. While the frame count is 0, the start and end handlers change nothing.
 */
#include "moszel/video_controler_ui.h"

#include "engine/core/log.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_vid.h"
#include "moszel/video_control.h"

#include <algorithm>

namespace {

// The default change times lie about a century back, so a slider that has not moved yet never
// counts as recent.
bool Within(engine::Clock::time_point since, float seconds) {
    return std::chrono::duration<double>(engine::Clock::Now() - since).count() < seconds;
}

}  // namespace

void VideoControlerUI::Start() {
    engine::Ref<VideoControlerUI> self(this);
    auto bind = [self](engine::ui::Slider* slider, void (VideoControlerUI::*handler)()) {
        if (slider)
            slider->onValueChanged.Add([self, handler](float) {
                if (VideoControlerUI* ui = self.get())
                    (ui->*handler)();
            });
    };
    bind(VidStartPosition.get(), &VideoControlerUI::VidPositionSliderChanged);
    bind(VidEndPosition.get(), &VideoControlerUI::EndVidPositionSliderChanged);
    bind(VidPositionSLOveryLay.get(), &VideoControlerUI::VidPositionSLOverlaychanged);
}

void VideoControlerUI::SetSlider(engine::ui::Slider* slider, int NewFrame, int FrameCount) {
    // The division drops the remainder, so a frame may not survive the round trip: frame 50 of 300
    // becomes 166, which reads back as 49.
    if (slider && FrameCount > 0)
        slider->SetValue(static_cast<float>(NewFrame * 1000 / FrameCount));
}

void VideoControlerUI::SetInitialSliders(std::shared_ptr<MZVid> MV) {
    CurrentMZV = std::move(MV);
    const int F = VC ? VC->FrameCount() : 0;
    if (CurrentMZV && F > 0) {
        engine::Log::Info("SetInitialSlidersUI()");
        // Set without their change events, so the player's first move is never taken for
        // the setting's own event (a slider already at its value sends none).
        SliderChanged = false;
        StartSliderChanged = EndSliderChanged = true;
        // An end stored as -1 is open: the start then sits at 0 and the end at 1000. Scaling by
        // 1000 comes before the division, so frame 30 of 120 gives 250 instead of 0.
        const int start = CurrentMZV->StartFrame == -1 ? 0 : CurrentMZV->StartFrame * 1000;
        const int end = (CurrentMZV->EndFrame == -1 ? F : CurrentMZV->EndFrame) * 1000;
        if (auto* s = VidStartPosition.get())
            s->SetValueWithoutNotify(static_cast<float>(start / F));
        if (auto* s = VidEndPosition.get())
            s->SetValueWithoutNotify(static_cast<float>(end / F));
        // This one may notify, because Start binds no handler to the position bar.
        if (auto* s = VidPositionSL.get())
            s->SetValue(static_cast<float>(start / F));
    }
    engine::Log::Info("SetInitialSliders UI END");
}

bool VideoControlerUI::PositionInStretch() const {
    return ShowClipFramePosition && CurrentMZV && VC && (VC->StartFrame >= 0 || VC->EndFrame >= 0);
}

void VideoControlerUI::SetVidPositionSL() {
    PosSliderChanged = false;
    engine::ui::Slider* bar = VidPositionSL.get();
    if (!bar || !VC)
        return;
    int a = VC->CurrentFrame();
    int b = VC->FrameCount();
    if (PositionInStretch()) {
        int end = VC->EndFrame;
        // An open end (-1), like one before the start or under 5, means the video's last frames:
        // with start 200 and 600 frames the bar spans 400.
        if (end < VC->StartFrame || end < 5)
            end = b;
        b = end - VC->StartFrame;
        a -= VC->StartFrame;
    }
    // Runs on each update, so it must not raise change events. Frame 150 in a stretch from 100 to
    // 300 gives 50 * 1000 / 200 = 250; a position at or before the start, or an empty span, shows
    // 0 and avoids dividing by zero.
    bar->SetValueWithoutNotify(a > 0 && b > 0 ? static_cast<float>(a * 1000 / b) : 0.0f);
}

// The reverse of SetVidPositionSL, with the same fallback for the end: a value of 250 over frames
// 100 to 300 gives 100 + 0.25 * 200 = 150.
int VideoControlerUI::FrameFromVidPositionSL() const {
    const float value = VidPositionSLOveryLay ? VidPositionSLOveryLay->value() : 0;
    const float v = value / 1000;
    const int F = VC ? VC->FrameCount() : 0;
    engine::Log::Info("FrameFromVidPositionSL {}", value);
    if (PositionInStretch()) {
        const int start = VC->StartFrame;
        const int end = VC->EndFrame;
        const int span = end < start || end < 5 ? F - start : end - start;
        return start + static_cast<int>(v * static_cast<float>(span));
    }
    return static_cast<int>(v * static_cast<float>(F));
}

void VideoControlerUI::VidPositionSLOverlaychanged() {
    engine::Log::Info("VidPositionSLOverlaychanged()");
    if (ShowClipFramePosition && VC)
        if (KWVideoplayer* player = VC->CurrentVC())
            player->SetFrame(FrameFromVidPositionSL(), false, false, false);
    LastPosSLChg = engine::Clock::Now();
}

void VideoControlerUI::VidPositionSliderChanged() {
    if (!StartSliderChanged) {
        StartSliderChanged = true;  // the initial setting's own event
        return;
    }
    const int F = VC ? VC->FrameCount() : 0;
    engine::ui::Slider* startSL = VidStartPosition.get();
    if (F <= 0 || !startSL)
        return;
    const int minLoop = VC->MinFrameLoop();
    const int frame = static_cast<int>(startSL->value() / 1000.0f * static_cast<float>(F));
    // A start too close to the end goes back to the last frame that leaves room for the shortest
    // stretch: with 300 frames and a minimum of 30 that is 270. SetSlider runs this handler again,
    // which stores that start; the call after it then opens the end and keeps the start.
    if (frame > F - minLoop) {
        SetSlider(startSL, F - minLoop, F);
        VC->ChangeEndPoints(-2, -1);
    } else {
        engine::Log::Info("StartVidPositionSliderChanged");
        LastStartSLChg = engine::Clock::Now();
        // Fully left means no chosen start, stored as -1; the -2 below leaves the end as it is
        // unless it has to move.
        const int start = startSL->value() == 0 ? -1 : frame;
        int end = -2;
        // The end is pushed along when the stretch would get too short: start 200 with a minimum
        // of 30 moves an end of 210 to 230. An open end needs no push.
        if (VC->EndFrame != -1 && VC->EndFrame < start + minLoop) {
            end = std::min(start + minLoop, F);
            SetSlider(VidEndPosition.get(), end, F);
        }
        if (!Within(LastEndSLChg, SliderChangSecs))
            if (KWVideoplayer* player = VC->CurrentVC())
                player->SetFrame(start, false, false, false);
        // Must follow SetSlider, whose nested event stores a rounded end: 230 of 300 becomes
        // slider value 766 and reads back as 229. This call puts the exact 230 in place.
        VC->ChangeEndPoints(start, end);
    }
    SliderChanged = true;
    StartSliderChanged = true;
}

void VideoControlerUI::EndVidPositionSliderChanged() {
    if (!EndSliderChanged) {
        EndSliderChanged = true;
        return;
    }
    const int F = VC ? VC->FrameCount() : 0;
    engine::ui::Slider* endSL = VidEndPosition.get();
    if (F <= 0 || !endSL)
        return;
    const int minLoop = VC->MinFrameLoop();
    const int frame = static_cast<int>(endSL->value() / 1000.0f * static_cast<float>(F));
    if (frame < minLoop) {
        SetSlider(endSL, minLoop, F);
        VC->ChangeEndPoints(-1, -2);
    } else {
        engine::Log::Info("EndVidPositionSliderChanged");
        LastEndSLChg = engine::Clock::Now();
        const int end = endSL->value() == 1000 ? -1 : frame;
        int start = -2;
        // Pulls the start back in the same way: end 150 with a minimum of 30 moves a start of 140
        // to 120.
        if (end > 0 && VC->StartFrame > 0 && end - minLoop < VC->StartFrame) {
            start = std::max(-1, end - minLoop);
            SetSlider(VidStartPosition.get(), start, F);
        }
        if (!Within(LastStartSLChg, SliderChangSecs))
            if (KWVideoplayer* player = VC->CurrentVC())
                player->SetFrame(frame, false, false, false);
        VC->ChangeEndPoints(start, end);
    }
    SliderChanged = true;
    EndSliderChanged = true;
}

void VideoControlerUI::SwitchVideoClipController() {
    // Reads the mode before it flips: leaving position mode shows the cutting sliders, entering it
    // hides them. Below the flip, they would appear together with the overlay bar.
    if (VideoClipControllerUI)
        VideoClipControllerUI->SetActive(ShowClipFramePosition);
    ShowClipFramePosition = !ShowClipFramePosition;
    if (VidPositionSLOveryLayGO)
        VidPositionSLOveryLayGO->SetActive(ShowClipFramePosition);
    SetButtonImage();
}

void VideoControlerUI::ShowVideoClipController() {
    ShowClipFramePosition = true;
    if (VideoControllerUI)
        VideoControllerUI->SetActive(true);
    if (VideoClipControllerUI)
        VideoClipControllerUI->SetActive(false);
    if (VidPositionSLOveryLayGO)
        VidPositionSLOveryLayGO->SetActive(true);
    SetButtonImage();
}

void VideoControlerUI::HideVideoClipController(bool /*fast*/) {
    if (VideoControllerUI)
        VideoControllerUI->SetActive(false);
    ShowClipFramePosition = true;
}

void VideoControlerUI::SetButtonImage() {
    // A negative x scale mirrors the button, so one picture serves both modes.
    if (VideoClipControllerButtonRect)
        VideoClipControllerButtonRect->transform.localScale.x =
            ShowClipFramePosition ? 1.0f : -1.0f;
}
