#pragma once
// What a screen's code says about an element so that the layout check
// (engine/ui/testing/layout_check.h) reads the layout as it is meant: an element laid over others
// on purpose, the panel its texts and controls must stay inside, the control that closes a panel, a
// modal panel that ends only by one of its choices. Marks change nothing on the screen; they are
// read only by the check.
#include "engine/core/object.h"

namespace engine::ui {

class LayoutMark : public Component {
  public:
    // The element and everything below it lie over other texts and controls on purpose (a
    // badge over a tile, a caption over a picture, a picture that fills the screen).
    bool overlay = false;
    // The element and everything below it are drawn for looks only (a text's shadow): not
    // read, so not checked.
    bool decoration = false;
    // The element is the panel its texts and controls are held inside (with no fill of its
    // own, or a fill the check would not take for one).
    bool panel = false;
    // The element is a panel over the screen that must offer a way out by pointer.
    bool modal = false;
    // A modal panel that closes only by one of its choices (each of its buttons ends it).
    bool closesByChoice = false;
    // The control closes the panel it is in.
    bool closes = false;
    // A form: its toggles, sliders and dropdowns are read when it is saved or used, so they
    // need no action of their own (its buttons still do).
    bool form = false;
    // The element's texts are the screen's own wording, even where they read like a name
    // (a table's name on its tab).
    bool ownWording = false;
};

// The element's mark, added when missing.
inline LayoutMark* MarkOf(Object* object) {
    auto* m = object->GetComponent<LayoutMark>();
    return m ? m : object->AddComponent<LayoutMark>();
}
inline void MarkOverlay(Object* object) {
    MarkOf(object)->overlay = true;
}
inline void MarkDecoration(Object* object) {
    MarkOf(object)->decoration = true;
}
inline void MarkPanel(Object* object) {
    MarkOf(object)->panel = true;
}
inline void MarkModal(Object* object, bool closesByChoice = false) {
    auto* m = MarkOf(object);
    m->modal = true;
    m->closesByChoice = closesByChoice;
}
inline void MarkCloses(Object* object) {
    MarkOf(object)->closes = true;
}
inline void MarkForm(Object* object) {
    MarkOf(object)->form = true;
}
inline void MarkOwnWording(Object* object) {
    MarkOf(object)->ownWording = true;
}

}  // namespace engine::ui
