#pragma once
// A ring of the transition's visuals drawn by the line renderer of its object: `segments`
// pieces on an ellipse of the two radii, starting 20 degrees round from the top, the last
// point back on the first.
#include "engine/core/behaviour.h"
#include "engine/gfx/line_renderer.h"

class LTCircleRing : public engine::Behaviour {
  public:
    int segments = 60;
    float xradius = 100;
    float yradius = 100;
    engine::Object* RingTrs = nullptr;

    // Gives the line segments + 1 points in its own space.
    void Start() override;
    // Lays the points out on the ring.
    void CreatePoints();

  private:
    engine::LineRenderer* Line() const;
};
