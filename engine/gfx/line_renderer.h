#pragma once
// A line through points, drawn by the window backend: rings of the screen transition,
// divide lines. Points are in the object's own space (under a canvas: canvas units from the
// element's pivot, scaled with it), or in screen pixels with useWorldSpace. Width runs from
// startWidth to endWidth along the line and the colour follows the gradient.
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {

struct GradientKey {
    float time = 0;  // 0..1 along the line
    Color color;
};

struct Gradient {
    std::vector<GradientKey> keys;  // by time; none means white

    static Gradient Solid(Color c) { return Gradient{{{0, c}}}; }
    static Gradient Between(Color start, Color end) { return Gradient{{{0, start}, {1, end}}}; }
    // The colour at t, blended between the keys around it.
    Color Evaluate(float t) const;
};

class LineRenderer : public Component {
  public:
    bool loop = false;  // joins the last point back to the first
    bool useWorldSpace = false;
    float startWidth = 1, endWidth = 1, widthMultiplier = 1;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin, or drops the last ones.
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return positions_; }

    // Width and colour at a fraction 0..1 of the way along the points.
    float WidthAt(float t) const;
    Color ColorAt(float t) const { return colorGradient.Evaluate(t); }

  private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
