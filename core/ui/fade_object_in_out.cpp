/*
 * Fades a canvas group, and a sprite if one is set, by adding a signed speed to alphaValue in
 * Update. FadeIn and FadeOut pass their duration down as a positive or negative number, and its
 * sign carries the direction. Durations of zero or less skip Update and set the end state
 * directly.
 */
#include "core/ui/fade_object_in_out.h"

#include "engine/core/time.h"

#include <algorithm>

// Finds the group on first use, adding one if the object has none, and keeps it for later calls.
engine::ui::CanvasGroup* FadeObjectInOut::Group() {
    if (!FadeCG) {
        auto* g = object()->GetComponent<engine::ui::CanvasGroup>();
        FadeCG = g ? g : object()->AddComponent<engine::ui::CanvasGroup>();
    }
    return FadeCG.get();
}

void FadeObjectInOut::SwitchFadeObj(bool on) {
    if (auto* canvas = FadeObj.get())
        canvas->object()->SetActive(on);
}

void FadeObjectInOut::Start() {
    StartRoutine(StartFades());
}

engine::Routine FadeObjectInOut::StartFades() {
    Group();
    SetAlpha(0);
    if (fadeDelay > 0)
        co_await engine::Seconds(fadeDelay);
    if (fadeInOnStart)
        FadeIn(fadeTime);
    if (fadeOutOnStart)
        FadeOut(fadeTime);
}

void FadeObjectInOut::OnDisable() {
    // A fade cut off by disabling does not resume afterwards; the alpha stays where it was.
    FadeOngoing = false;
}

void FadeObjectInOut::FadeIn(float newFadeTime) {
    SwitchFadeObj(true);
    if (newFadeTime > 0) {
        StartNewFadeSequence(newFadeTime);
        return;
    }
    // Stops a running fade, whose next Update would otherwise overwrite the alpha set here.
    FadeOngoing = false;
    StartRoutine(ShowNextFrame());
}

engine::Routine FadeObjectInOut::ShowNextFrame() {
    co_await engine::NextFrame();
    SetAlpha(1);
}

void FadeObjectInOut::FadeOut(float newFadeTime) {
    SwitchFadeObj(true);
    if (newFadeTime > 0) {
        StartNewFadeSequence(-newFadeTime);
        return;
    }
    FadeOngoing = false;
    SetAlpha(0);
    SwitchFadeObj(false);
}

void FadeObjectInOut::StartNewFadeSequence(float t) {
    if (!object()->activeSelf())
        object()->SetActive(true);
    StartFade(t);
}

// Expects a t other than 0, which both callers ensure. For t = -0.5 the speed is -2 per second, so
// a fade from alpha 1 takes half a second.
void FadeObjectInOut::StartFade(float t) {
    FadeOngoing = true;
    fadingOut = t < 0;
    fadingOutSpeed = 1.0f / t;
    if (auto* canvas = FadeObj.get())
        canvas->SetEnabled(true);
    // Starting from the current alpha avoids a jump when a fade is reversed midway, and shortens
    // it: from 0.5 only half the time is needed.
    alphaValue = MaxAlpha();
}

void FadeObjectInOut::SetAlpha(float a) {
    if (auto* g = Group())
        g->alpha = std::clamp(a, 0.0f, 1.0f);
    if (auto* sprite = FadeSprite.get())
        sprite->color.a = a;
}

float FadeObjectInOut::MaxAlpha() {
    auto* g = Group();
    return g ? g->alpha : 0;
}

void FadeObjectInOut::StopFade() {
    FadeOngoing = false;
    ForceStop = false;
    if (fadingOut) {
        SwitchFadeObj(false);
    } else {
        SwitchFadeObj(true);
        SetAlpha(1);
    }
}

void FadeObjectInOut::Update() {
    if (!FadeOngoing)
        return;
    alphaValue += static_cast<float>(engine::Time::deltaTime()) * fadingOutSpeed;
    SetAlpha(alphaValue);
    // ForceStop is read only while a fade runs; a fade in then jumps to full alpha, and a fade out
    // switches its canvas off.
    if (ForceStop || (fadingOut && alphaValue <= 0) || (!fadingOut && alphaValue >= 1))
        StopFade();
}
