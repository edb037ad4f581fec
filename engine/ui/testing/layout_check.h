#pragma once
// The layout check for tests: reads what the interface draws this frame (the draw list, in
// draw order) and what takes pointers (the same hit test a tap goes through), and reports what
// a person could not read or reach, by element path ("UserSetupCanvas/UserSetupPanel/Label"):
//
//   off-screen      a text or control not wholly on the screen
//   outside-panel   a text or control sticking out of the panel that holds it (the nearest
//                   element above it with a fill, or one marked as a panel)
//   text-overlap    two texts over each other
//   control-overlap two controls over each other
//   low-contrast    a text whose contrast with the fill beneath it is under 4.5:1
//   unbound         a button, toggle, slider or dropdown that is drawn and takes taps but
//                   has no action bound
//   covered         a control whose taps another control takes (or nothing takes)
//   no-close        a modal panel with no control that closes it
//   internal-name   a caption that is an object's internal name, not a text for people
//
// Texts are measured by an estimate of the window's font (DejaVu Sans: about 0.55 of the
// font size a character, lines 1.17 of it), laid out in their rectangles as the window lays
// them out (word wrap, alignment; a text longer than its rectangle runs over its edges).
// Elements under a panel drawn over them (a modal's backdrop, a panel over the menu) are not
// checked: they cannot be read or tapped. Marks in the scene's code (engine/ui/layout_mark.h)
// allow a deliberate overlay and a modal that closes only by a choice.
#include "engine/core/object.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_anchor.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::testing {

struct LayoutFinding {
    enum class Kind {
        OffScreen,
        OutsidePanel,
        TextOverlap,
        ControlOverlap,
        LowContrast,
        Unbound,
        Covered,
        NoClose,
        InternalName
    };
    Kind kind = Kind::OffScreen;
    std::string path;   // the element at fault
    std::string other;  // the panel, the other text or control; empty when none
    std::string detail;
};

// "off-screen", "outside-panel", ... as listed above.
const char* KindName(LayoutFinding::Kind kind);

struct LayoutOptions {
    float minContrast = 4.5f;
    // Pixels an element may run over an edge before it counts (rounding, borders).
    float tolerance = 2;
    // Elements whose path starts with one of these (with everything below them) are left out.
    std::vector<std::string> skip;
};

// Checks the elements of the drawn interface below `root` (every drawn one when null).
std::vector<LayoutFinding> CheckLayout(Object* root = nullptr, const LayoutOptions& options = {});
// The same for the element found by name or path (engine/ui/testing.h); a missing element is
// one finding.
std::vector<LayoutFinding> CheckLayout(std::string_view nameOrPath,
                                       const LayoutOptions& options = {});

// One line a finding, "kind path [other]: detail", for a test's failure message.
std::string Describe(const std::vector<LayoutFinding>& findings);
// The path of an element: the names from its root down, joined by '/'.
std::string PathOf(const Object* object);
// The rectangle (screen pixels) the estimated layout of a text takes; for tests of the check.
Rect EstimatedTextBox(const std::string& plainText, float fontSizePixels, Rect rect, bool wordWrap,
                      TextAnchor alignment);

}  // namespace engine::ui::testing
