/*
 * Places lines over the shown video in two independent ways. The frame uses the four scene lines,
 * either as separate borders or with the top line alone bent into a closed rectangle. The outlines
 * use a pool that grows on demand, and a routine moves their gradient keys each frame. Start must
 * run before the frame is drawn, since it fills the renderer references that the frame methods
 * write to.
 */
#include "moszel/edge_lines_control.h"

#include "engine/core/time.h"
#include "engine/ui/clone.h"
#include "moszel/grid_properties.h"
#include "play/draw_objects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

engine::Vec3 At(engine::Vec2 corner, float dx, float dy) {
    return {corner.x + dx, corner.y + dy, 0};
}

}  // namespace

// An empty slot in LineObjects leaves its LineCtrl reference empty, so the other methods test both
// arrays separately.
void EdgeLinesControl::Start() {
    GRP = engine::FindFirst<MZGridProperties>();
    for (std::size_t i = 0; i < LineObjects.size(); ++i) {
        if (!LineObjects[i])
            continue;
        LineCtrl[i] = LineObjects[i]->GetComponent<engine::LineRenderer>();
        LineObjects[i]->SetActive(false);
    }
}

// Corners wins when both flags are set: (true, true) draws the closed rectangle and no border
// lines.
void EdgeLinesControl::ChangeCorners(bool Borders, bool Corners) {
    pBorders = Borders;
    pCorners = Corners;
    if (Corners)
        SetCorners();
    else if (Borders)
        SetLines();
    else
        SetActive(false);
}

void EdgeLinesControl::SetActive(bool Active) {
    for (std::size_t i = 0; i < LineObjects.size(); ++i) {
        if (LineObjects[i])
            LineObjects[i]->SetActive(Active);
        // Undoes what SetCorners did to the top line. Without this reset it would stay a closed
        // four-point loop when used as a plain border again.
        if (auto* line = LineCtrl[i].get()) {
            line->SetPositionCount(2);
            line->loop = false;
        }
    }
}

void EdgeLinesControl::SetLines() {
    SetActive(false);
    // The inset from the video's edge is 1% of its height: a video 900 pixels high gives 9.
    const float m = 0.01f * DrawObjects::VidHeightScreen();
    // Without grid properties the tile size counts as 0, and the border lines run almost from
    // corner to corner.
    const float pw = GRP ? GRP->GetPanelScreenWidth() : 0;
    const float ph = GRP ? GRP->GetPanelScreenHeight() : 0;
    const engine::Vec2 tl = DrawObjects::VidTopLeftScreen(), tr = DrawObjects::VidTopRightScreen();
    const engine::Vec2 bl = DrawObjects::VidBottomLeftScreen();
    const engine::Vec2 br = DrawObjects::VidBottomRightScreen();
    // Rows follow the constants Top, Bottom, Right, Left, as row i goes to LineCtrl[i]. With y up,
    // a negative dy moves a point down. For a tile 100 wide and an inset of 9, the top line starts
    // 100 right of the left corner and 9 below it.
    const std::array<std::array<engine::Vec3, 2>, 4> points{{
        {At(tl, pw, -m), At(tr, -pw, -m)},  // Top
        {At(bl, pw, m), At(br, -pw, m)},    // Bottom
        {At(tr, -m, -ph), At(br, -m, ph)},  // Right
        {At(tl, m, -ph), At(bl, m, ph)},    // Left
    }};
    for (std::size_t i = 0; i < 4; ++i)
        if (auto* line = LineCtrl[i].get())
            line->SetPositions({points[i][0], points[i][1]});
    SetActive(true);
}

void EdgeLinesControl::SetCorners() {
    // Hides all four first, so borders from an earlier SetLines don't stay beside the rectangle.
    // Only the top line is switched on again below.
    SetActive(false);
    const float m = 0.01f * DrawObjects::VidHeightScreen();
    auto* top = LineCtrl[Top].get();
    if (!top)
        return;
    top->SetPositions({At(DrawObjects::VidTopLeftScreen(), m, -m),
                       At(DrawObjects::VidTopRightScreen(), -m, -m),
                       At(DrawObjects::VidBottomRightScreen(), -m, m),
                       At(DrawObjects::VidBottomLeftScreen(), m, m)});
    // Four points and the loop flag close the rectangle; the left side is the segment from the
    // last point back to the first.
    top->loop = true;
    if (LineObjects[Top])
        LineObjects[Top]->SetActive(true);
}

// The returned renderers are in the order of the points and still belong to the pool. The next
// call uses the same ones again, so a list kept from an earlier call may then show other outlines.
std::vector<engine::LineRenderer*> EdgeLinesControl::SetUpLineRenders(
    const std::vector<PointArray>& points, bool loop, float InitialWidth,
    engine::Gradient LRGradient) {
    // The pool only grows. After a call with 5 outlines, one with 3 reuses the first three and
    // switches the other two off.
    while (AvailableLineRenderers.size() < points.size())
        AvailableLineRenderers.push_back(NewOutlineRenderer());
    const engine::Gradient gradient = ConvertGradient(LRGradient);
    std::vector<engine::LineRenderer*> used;
    for (std::size_t i = 0; i < AvailableLineRenderers.size(); ++i) {
        engine::LineRenderer* line = AvailableLineRenderers[i].get();
        if (!line)
            continue;
        const bool on = i < points.size();
        line->SetEnabled(on);
        line->object()->SetActive(on);
        if (!on)
            continue;
        line->SetPositions(points[i]);
        line->loop = loop;
        line->startWidth = line->endWidth = InitialWidth;
        line->colorGradient = gradient;
        // The gradient must be assigned first, because the helper reads the renderer's own keys
        // and returns a copy with new times. With Diff at 0.2 the three keys land at 0.2, 0.4 and
        // 0.6.
        line->colorGradient = SetLineColorsPositions(*line, 0.2f);
        used.push_back(line);
    }
    return used;
}

engine::LineRenderer* EdgeLinesControl::NewOutlineRenderer() {
    engine::Object* o = lineRendererPrefab
                            ? engine::ui::Clone(lineRendererPrefab, lineRendererPrefabParent)
                            : engine::Object::Create("", lineRendererPrefabParent);
    // Numbered by the pool's size before the new line is added, so the first is OutlineLine0.
    o->SetName("OutlineLine" + std::to_string(AvailableLineRenderers.size()));
    if (auto* line = o->GetComponent<engine::LineRenderer>())
        return line;
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    return line;
}

void EdgeLinesControl::EnableLineRenders(const std::vector<engine::LineRenderer*>& list,
                                         bool Enable) {
    for (engine::LineRenderer* line : list) {
        if (!line)
            continue;
        line->SetEnabled(Enable);
        line->object()->SetActive(Enable);
    }
}

// Repeating the first colour after the second turns a two-colour blend into a band with the same
// colour on both sides. Keys after the second are dropped, and a gradient with fewer than two
// comes back unchanged.
engine::Gradient EdgeLinesControl::ConvertGradient(const engine::Gradient& g) {
    if (g.keys.size() < 2)
        return g;
    const engine::GradientKey k0 = g.keys[0], k1 = g.keys[1];
    return engine::Gradient{{k0, k1, {k1.time + 0.01f, k0.color}}};
}

engine::Gradient EdgeLinesControl::SetLineColorsPositions(engine::LineRenderer& renderer,
                                                          float StartTime) const {
    engine::Gradient g = renderer.colorGradient;
    for (std::size_t i = 0; i < g.keys.size() && i < 3; ++i)
        g.keys[i].time = StartTime + static_cast<float>(i) * Diff;
    return g;
}

void EdgeLinesControl::RotateColorsPositions(const std::vector<engine::LineRenderer*>& list) {
    if (list.empty())
        return;
    // Held as references, so a renderer destroyed while the routine runs reads as null instead of
    // dangling.
    std::vector<engine::Ref<engine::LineRenderer>> refs(list.begin(), list.end());
    StartRoutine(ienumRotateColorsPositions(std::move(refs)));
}

// The list is taken by value because the routine lives on over many frames after its caller has
// returned. It must not be empty, as front() is read without a test.
engine::Routine EdgeLinesControl::ienumRotateColorsPositions(
    std::vector<engine::Ref<engine::LineRenderer>> LRS) {
    StopRotateColorsPositions = false;
    // Leaves room for the last key, two steps of Diff after the first: with 0.2 the first key
    // swings from 0.1 to 0.5 and the last from 0.5 to 0.9.
    const float lowest = 0.1f, highest = 0.9f - 2 * Diff;
    while (!StopRotateColorsPositions) {
        const double t = engine::Time::time();
        // The sine plus one runs from 0 to 2, so halving it spans the whole range. At WDFreq 0.5 a
        // full swing takes 4 seconds.
        newpos = std::clamp(
            std::abs(0.1f + (static_cast<float>(std::sin(t * std::numbers::pi * WDFreq)) + 1) *
                                (highest - lowest) / 2),
            0.0f, 1.0f);
        engine::LineRenderer* first = LRS.front().get();
        if (!first)
            break;
        // The first line's colours are used for the whole list, so all outlines move in step. If
        // that line is destroyed, the routine ends.
        const engine::Gradient g = SetLineColorsPositions(*first, newpos);
        bool anyActive = false;
        for (auto& ref : LRS)
            if (engine::LineRenderer* line = ref.get(); line && line->object()->activeSelf()) {
                line->colorGradient = g;
                anyActive = true;
            }
        // Once every outline is switched off the loop ends by itself; showing them again needs a
        // new RotateColorsPositions.
        if (!anyActive)
            StopRotateColorsPositions = true;
        co_await engine::NextFrame();
    }
}
