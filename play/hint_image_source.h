#pragma once
// What the hint choice needs from the hint images of the level being played: whether a
// tracker's picture is loaded and the scene's hint order. The hint image manager
// implements it; LevelHints takes it by pointer, null meaning "no image manager".
struct HintsInfo;

class IHintImageSource {
  public:
    virtual ~IHintImageSource() = default;
    virtual bool HintImageAvailable(int trackid) const = 0;
    // The scene's hint order, or null while it is not loaded.
    virtual const HintsInfo* CurrHintsInfo() const = 0;
};
