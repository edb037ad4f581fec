#pragma once
// Named looks of an element (its scale) that it moves between by cross-fades, and the
// boolean parameters a scene sets on it, as animation kits keep them. A cross-fade runs on
// the engine's clock from the look the element has then; onStateEntered comes when it has
// arrived (at once for a zero duration), which is where scenes hang their animation events.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/tween.h"

#include <map>
#include <string>

namespace engine::ui {

struct AnimatorState {
    Vec3 scale{1, 1, 1};
};

class Animator : public Component {
  public:
    Event<const std::string&> onStateEntered;

    void AddState(const std::string& name, AnimatorState look);
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }
    // Starts the move to the state; false (and nothing changes) for a state it lacks.
    bool CrossFade(const std::string& name, double seconds);
    // The state last asked for; "" before any.
    const std::string& currentState() const { return current_; }
    // The cross-fade is still under way.
    bool isFading() const { return fade_.valid() && !fade_.Finished(); }

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    // False when never set.
    bool GetBool(const std::string& name) const;

  private:
    std::map<std::string, AnimatorState> states_;
    std::map<std::string, bool> bools_;
    std::string current_;
    Tween fade_;
};

}  // namespace engine::ui
