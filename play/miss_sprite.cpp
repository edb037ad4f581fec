/*
 * Shows a tap's miss marker for a short time and keeps it fixed to the moving picture. SetActive
 * restarts a marker: it stores the position and start time, picks sprite and colour, sets up the
 * movement component and places it. Update then calls Place each frame, which follows the motion
 * tracker and also ends the marker's life. Since Place does the time check, StartTime has to be
 * set before it is called.
 */
#include "play/miss_sprite.h"

#include "core/app/app.h"
#include "core/zrf/zrf_numbers.h"
#include "core/zrf/zrf_options.h"
#include "engine/ui/rect_transform.h"
#include "play/chg_sprite_transform.h"
#include "play/draw_objects.h"
#include "play/scr.h"

#include <chrono>

void MissSprite::Awake() {
    if (!SpriteIm)
        SpriteIm = object()->GetComponent<engine::ui::Image>();
    if (!CST)
        CST = object()->GetComponent<ChgSpriteTransform>();
}

engine::Color MissSprite::StepColour(engine::Color start, engine::Color end, int step,
                                     int TapPenCount, bool interpolateAlpha) {
    // With a penalty after one miss there are no steps to spread the colours over: every
    // miss is the first step (the division would be by zero).
    const float f =
        TapPenCount > 1 ? static_cast<float>(step) / static_cast<float>(TapPenCount - 1) : 0.f;
    // Straight blend per channel: with TapPenCount 5, step 2 gives f = 0.5, and red from 0.9 to
    // 0.1 comes out at 0.5. Alpha is 1 unless the caller asks for it to be blended too.
    engine::Color c{start.r + (end.r - start.r) * f, start.g + (end.g - start.g) * f,
                    start.b + (end.b - start.b) * f, 1};
    if (interpolateAlpha)
        c.a = start.a + (end.a - start.a) * f;
    return c;
}

void MissSprite::SetActive(int x, int y, bool active, int StepNumber, bool UseNotTell) {
    // Switched off first, so a marker reused while still showing starts afresh.
    object()->SetActive(false);
    HDPosX = x;
    HDPosY = y;
    StartTime = engine::Clock::Now();
    if (CST)
        CST->StartTime = StartTime;
    const int type = App::CSI->SpriteType;
    std::string picture;
    if (UseNotTell)
        picture = type <= 1 && type >= 0 ? MinDoTellSprite
                  : type == 2            ? MaxDoTellSprite
                                         : MinMissSprite;
    else
        picture = type <= 1 && type >= 0 ? MinMissSprite
                  : type == 2            ? MaxMissSprite
                                         : MinDoTellSprite;
    // With infinite hints selected, misses don't build up towards a penalty colour: each uses step
    // 0, the start colour.
    CurrentStepNumber = ZRF::X::IsInfinHintsUserSelected() ? 0 : StepNumber;
    if (SpriteIm) {
        SpriteIm->sprite = picture;
        // Sprite type 0 is drawn opaque; the other types take the blended alpha.
        SpriteIm->color =
            StepColour(StartColour, EndColour, CurrentStepNumber, scr::CPS.TapPenCount, type != 0);
    }
    if (CST) {
        // A locked tap flips about y and grows from 50 to 150, while a plain miss spins about z
        // and shrinks from 150 to 10.
        CST->RotateY = UseNotTell;
        CST->RotateZ = !UseNotTell;
        CST->StartZoom = UseNotTell ? 50.f : 150.f;
        CST->EndZoom = UseNotTell ? 150.f : 10.f;
    }
    IsActive = active;
    object()->SetActive(active);
    Place();
    if (active && CST)
        CST->StartMoveMent();
}

void MissSprite::Update() {
    if (!IsActive)
        return;
    Place();
}

void MissSprite::Place() {
    const auto& level = scr::level;
    const int frame = scr::CurrentFrame();
    // Without a level the tracker counts as 0, so the marker stays at its stored offset. Fractions
    // are cut towards zero: 25.7 + 100 gives 125.
    const float x0 = level ? level->GetTrackerX(0, frame, false) : 0;
    const float y0 = level ? level->GetTrackerY(0, frame) : 0;
    const engine::Vec2 hd{static_cast<float>(ZRF::X::TruncTowardZero(x0 + HDPosX)),
                          static_cast<float>(ZRF::X::TruncTowardZero(y0 + HDPosY))};
    engine::ui::RectOf(object())->SetAnchoredPosition(DrawObjects::ConvertHDtoScreen(hd));
    object()->transform.localPosition.z = 1;
    if (std::chrono::duration<double>(engine::Clock::Now() - StartTime).count() >=
        SecondsOnScreen) {
        IsActive = false;
        object()->SetActive(false);
    }
}
