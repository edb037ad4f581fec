#pragma once
// Lines over the puzzle's video: the optional frame (four border lines that stop a tile short
// of each corner, or one closed rectangle just inside the corners), and a pool of line
// renderers for the correct-tile outlines, with a band of colour that swings along them.
// Points are screen pixels (y up), from the shown video's rectangle.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/line_renderer.h"

#include <array>
#include <vector>

class MZGridProperties;

class EdgeLinesControl : public engine::Behaviour {
  public:
    static constexpr int Top = 0, Bottom = 1, Right = 2, Left = 3;

    // The outline renderers of the pool are copies of the template's object (its line
    // look), placed under the parent; both set by the scene. Without a template they are
    // plain renderers in screen pixels.
    engine::Object* lineRendererPrefab = nullptr;
    engine::Object* lineRendererPrefabParent = nullptr;
    std::array<engine::Object*, 4> LineObjects{};
    std::array<engine::Ref<engine::LineRenderer>, 4> LineCtrl;
    std::vector<engine::Ref<engine::LineRenderer>> AvailableLineRenderers;
    engine::Ref<MZGridProperties> GRP;
    bool pBorders = false, pCorners = false;
    bool StopRotateColorsPositions = false;
    float WDFreq = 0.5f;
    float Diff = 0.2f;
    float newpos = 0;

    void Start() override;

    void ChangeCorners(bool Borders, bool Corners);
    void SetActive(bool Active);
    void SetLines();
    void SetCorners();
    using PointArray = std::vector<engine::Vec3>;
    std::vector<engine::LineRenderer*> SetUpLineRenders(const std::vector<PointArray>& points,
                                                        bool loop, float InitialWidth,
                                                        engine::Gradient LRGradient);
    static void EnableLineRenders(const std::vector<engine::LineRenderer*>& list, bool Enable);
    // k0, k1, and k0's colour just after k1.
    static engine::Gradient ConvertGradient(const engine::Gradient& g);
    engine::Gradient SetLineColorsPositions(engine::LineRenderer& renderer, float StartTime) const;
    void RotateColorsPositions(const std::vector<engine::LineRenderer*>& list);

  private:
    engine::LineRenderer* NewOutlineRenderer();
    engine::Routine ienumRotateColorsPositions(std::vector<engine::Ref<engine::LineRenderer>> LRS);
};
