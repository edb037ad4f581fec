#pragma once
// A choice among options. A click opens a list of the options over everything (under the
// root canvas, with a blocker that closes it when the player taps elsewhere); a click on an
// item picks it. Items are named "Item <i>: <text>" so tests can press them.
#include "engine/core/event.h"
#include "engine/gfx/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace engine::ui {

class Dropdown : public Selectable {
  public:
    struct Option {
        std::string text;
        std::shared_ptr<Texture> image;
        bool operator==(const Option&) const = default;
    };

    std::vector<Option> options;
    // Shows the chosen option's text.
    Ref<Label> captionText;
    Event<int> onValueChanged;

    // The open list's look, in canvas units.
    float itemHeight = 40;
    float itemFontSize = 24;
    Color listColor{0.15f, 0.15f, 0.15f, 0.95f};
    Color itemColor{0.25f, 0.25f, 0.25f, 1};
    Color selectedItemColor{0.35f, 0.45f, 0.65f, 1};
    Color itemTextColor{1, 1, 1, 1};

    int value() const { return value_; }
    // Clamped to the options; notifies when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Writes the chosen option's text into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The open list's object; null when closed.
    Object* list() const;

    void OnPointerClick(const PointerEventData&) override;
    void Submit() override { Show(); }
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

  private:
    void Set(int index, bool notify);
    int value_ = 0;
    std::weak_ptr<Object> list_, blocker_;
};

// The settings a copy of the element takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(Dropdown, (Selectable),
                      (options, captionText, itemHeight, itemFontSize, listColor, itemColor,
                       selectedItemColor, itemTextColor))

}  // namespace engine::ui
