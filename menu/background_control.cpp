/*
 * Keeps one menu background alive across scene loads and switches its pictures, its canvas and its
 * alpha. The canvas references are static, so SetCanvas works without an instance at hand.
 */
#include "menu/background_control.h"

#include "core/app/app.h"

void BackGroundControl::TakeCanvas() {
    // References already taken stay as they are, so a second copy's Awake can't replace the
    // survivor's canvas before it removes itself.
    if (BackGroundControlCV || !BackGroundControlCanvas)
        return;
    BackGroundControlCV = BackGroundControlCanvas.get();
    engine::Object* o = BackGroundControlCanvas->object();
    auto* g = o->GetComponent<engine::ui::CanvasGroup>();
    BackGroundControlCG = g ? g : o->AddComponent<engine::ui::CanvasGroup>();
}

void BackGroundControl::Awake() {
    TakeCanvas();
    if (instance && instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(object());
}

void BackGroundControl::Start() {
    TakeCanvas();
}

void BackGroundControl::SetBackGround(int NewBackground) {
    if (NewBackground != -1)
        App::CSI->BackgroundType = NewBackground;
    const int chosen = App::CSI->BackgroundType;
    // A type outside the list switches all of them off; entries whose object has gone are skipped.
    for (std::size_t i = 0; i < Backgrounds.size(); ++i)
        if (auto o = Backgrounds[i].lock())
            o->SetActive(static_cast<int>(i) == chosen);
}

void BackGroundControl::SetCanvas(bool enable, float Alpha) {
    if (auto* g = BackGroundControlCG.get())
        g->alpha = Alpha;
    if (auto* c = BackGroundControlCV.get())
        c->object()->SetActive(enable);
}

void BackGroundControl::ResetClassState() {
    instance.reset();
    BackGroundControlCV.reset();
    BackGroundControlCG.reset();
}
