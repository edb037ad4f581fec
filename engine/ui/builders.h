#pragma once
// Making interface elements in scene builders: each makes an object with a RectTransform
// (centred, 100 x 100 unless said) and the components a control needs, named as given, so
// screens and tests find them by name. The returned component's object() is the element.
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <string>
#include <vector>

namespace engine::ui {

// A root canvas; with a reference resolution it scales to the screen by it.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0, Vec2 referenceResolution = {},
                     float matchWidthOrHeight = 0.5f);
// An empty element.
RectTransform* CreateElement(std::string name, Object* parent);
Image* CreateImage(std::string name, Object* parent, Color color = {1, 1, 1, 1});
Label* CreateLabel(std::string name, Object* parent, std::string text, float fontSize = 24);
// An image with a button and a stretched caption child "Text" (dark, on the white image).
Button* CreateButton(std::string name, Object* parent, std::string caption);
// Gives the button's image a fill and its caption the colour that reads on it.
void SetButtonColour(Button* button, Color fill);
// A box ("Background") with a check mark ("Checkmark") and a caption ("Label"), white for
// the dark panels the toggles stand on.
Toggle* CreateToggle(std::string name, Object* parent, std::string caption, bool on = false);
// A bar ("Background"), a fill ("Fill Area/Fill") and a handle ("Handle Slide Area/Handle").
Slider* CreateSlider(std::string name, Object* parent, float min = 0, float max = 1,
                     float value = 0);
// A box with "Text" and "Placeholder" labels; the text is one line, clipped to the box.
InputField* CreateInputField(std::string name, Object* parent, std::string placeholder = {});
// A box with a caption ("Label") showing the chosen option.
Dropdown* CreateDropdown(std::string name, Object* parent, std::vector<std::string> options);
// A clipped viewport that catches drags over its empty parts.
ScrollGrid* CreateScrollGrid(std::string name, Object* parent);

}  // namespace engine::ui
