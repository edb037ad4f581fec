#pragma once
// One line of the hints dialog: a tracker's hint picture with its label. The dialog makes
// one per tracker and keeps them for the whole play scene.
#include "engine/gfx/texture.h"

#include <memory>
#include <string>

class DialogHintsManager;

class HintLinePanel {
  public:
    int HintNumber = 0;
    std::string Name;
    std::shared_ptr<engine::Texture> HintImage;
    // Part of the grid (inactive lines take no place) and shown in it.
    bool Active = false;
    bool Shown = false;
    DialogHintsManager* DHM = nullptr;

    void SetHintLine(int Number, const std::string& sName, std::shared_ptr<engine::Texture> image);
    void Show(bool instant);
    void Hide(bool instant);
    // Asks the dialog to show this line's picture large.
    void ShowBigHint();
};
