#pragma once
// The backdrop behind a modal dialog: a rectangle over the dialog's parent, just below the
// dialog among its siblings, that takes every pointer meant for what lies underneath. Each
// backdrop has a key, so a dialog closes its own even when several are open.
#include "engine/core/object.h"
#include "engine/gfx/texture.h"

#include <memory>
#include <string>

namespace engine::ui {

class Modal {
  public:
    // Opens a backdrop behind `front` and returns its key (never 0). The backdrop fills the
    // front's parent (put dialogs straight under their canvas to cover the screen).
    static int Open(Object* front, Color color = {0, 0, 0, 0.8f},
                    std::shared_ptr<Texture> texture = nullptr, std::string sprite = {});
    // False when the key is not open.
    static bool Close(int key);
    static bool IsOpen(int key);
    static int OpenCount();
    static Object* Backdrop(int key);
    // Forgets every key (a new engine).
    static void Reset();
};

}  // namespace engine::ui
