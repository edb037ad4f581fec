#pragma once
// An on/off control. A click flips it; its graphic (a check mark) is enabled while it is on.
// In a group at most one toggle is on; with allowSwitchOff false, clicking the one that is
// on leaves it on.
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

#include <vector>

#include <boost/describe/class.hpp>

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void OnPointerClick(const PointerEventData&) override { Flip(); }
    void Submit() override { Flip(); }

  private:
    void Flip();
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    // The toggles of the group that are on and active.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

  private:
    friend class Toggle;
    std::vector<Ref<Toggle>> members_;
};

// The settings a copy of the element takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(Toggle, (Selectable), (graphic))
BOOST_DESCRIBE_STRUCT(ToggleGroup, (), (allowSwitchOff))

}  // namespace engine::ui
