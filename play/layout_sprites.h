#pragma once
// Images chosen by a layout code (the maker's screens, not the play scene): a frame picture
// by orientation and mirroring, and a position picture turned and scaled by where a
// difference sits ("LAND" codes are the landscape forms).
#include "engine/core/behaviour.h"
#include "engine/ui/image.h"

#include <string>

class FrameSprite : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> Im;
    std::string VertSprite = "frame-vert";
    std::string HorzSprite = "frame-horz";
    std::string HorzMirrorSprite = "frame-horz-mirror";
    // An empty code or one without "-" hides the object.
    void SetSprite(const std::string& code);
};

class PosSprite : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> Im;
    std::string CenterSprite = "pos-centre";
    std::string LeftSprite = "pos-left";
    std::string PanSprite = "pos-pan";
    // An empty code, or one that names no position, hides the object.
    void SetSprite(const std::string& code);
};
