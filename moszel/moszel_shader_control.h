#pragma once
// The tile image effect's values for the frame: each frame while enabled it hands the
// effect (here: its named parameters, which the drawing and tests read) the per-position
// tints and offsets, the tile size, the count of columns, the video's frame, whether the
// outlines show, and the moving panel when one travels (pass 2, else 0). The grid model
// enables it with the tiles.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <map>
#include <string>
#include <vector>

class MZGridProperties;

class MoszelShaderControl : public engine::Behaviour {
  public:
    engine::Ref<MZGridProperties> GRP;
    int pass = 0;
    float Scale = 1;
    // The effect's named values as last set: numbers as one-entry lists.
    std::map<std::string, std::vector<float>> Parameters;

    void Start() override;
    void LateUpdate() override;
    // Sets the values of this frame and chooses the pass.
    void TestGrids();
};
