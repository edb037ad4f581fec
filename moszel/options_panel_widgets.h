#pragma once
// The small building blocks of the options panels (the scene's own and the copy inside the
// "Game Options" dialog): labels, sliders, toggles, buttons and lists placed by their centre
// from the parent's top-left corner, in the panels' look.
#include "engine/core/math.h"

#include <string>

namespace engine {
class Object;
namespace ui {
class Button;
class Label;
class Slider;
class Toggle;
}  // namespace ui
}  // namespace engine
class MZLocalFileListView;

namespace options_widgets {

inline constexpr engine::Color kPanelColour{0.08f, 0.08f, 0.12f, 1};
inline constexpr engine::Vec2 kButtonSize{230, 64};
inline constexpr float kRowHeight = 44;

// Places an element by its centre, measured from the parent's top-left corner.
void AtTopLeft(engine::Object* element, engine::Vec2 size, engine::Vec2 centre);
engine::ui::Label* TextAt(const char* name, engine::Object* parent, const std::string& text,
                          engine::Vec2 at, engine::Vec2 size = {260, 40});
engine::ui::Slider* SliderAt(const char* name, engine::Object* parent, float min, float max,
                             engine::Vec2 at);
engine::ui::Toggle* ToggleAt(const char* name, engine::Object* parent, const char* caption,
                             engine::Vec2 at);
// `anchor` {0, 1} places from the top-left corner as above; any other anchor as the rect's.
engine::ui::Button* ButtonAt(const char* name, engine::Object* parent, const char* caption,
                             engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size = kButtonSize);
// A list of rows under a clipped viewport (`at` its top-left corner).
MZLocalFileListView* ListAt(const char* name, engine::Object* parent, engine::Vec2 at, float width,
                            int rows);
// Up and down move the list by `rows` rows, within its length.
void BindPager(engine::ui::Button* up, engine::ui::Button* down, MZLocalFileListView* files,
               int rows);

}  // namespace options_widgets
