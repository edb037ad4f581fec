#pragma once
// One line of the hints dialog: a tracker's hint picture with its label, on an element of
// the dialog's grid. The dialog copies its line template once per tracker and keeps the
// copies for the whole play scene. A press on the line shows its picture large.
#include "engine/core/object.h"
#include "engine/gfx/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

class DialogHintsManager;

class HintLinePanel : public engine::Component {
  public:
    engine::Ref<engine::ui::Label> Name;  // may be absent
    engine::Ref<engine::ui::Image> HintImage;
    engine::Ref<engine::ui::UIView> UIEPanel;
    int HintNumber = 0;
    engine::Ref<DialogHintsManager> DHM;

    void SetHintLine(int Number, const std::string& sName, std::shared_ptr<engine::Texture> image);
    void Show(bool instant);
    void Hide(bool instant);
    // Asks the dialog to show this line's picture large.
    void ShowBigHint();

    // The line takes a place in the grid.
    bool Active() const;
    void SetActive(bool active);
    // The picture the line shows (also while it is shown large).
    std::shared_ptr<engine::Texture> Picture() const;
};

// The settings a copy of the line template takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(HintLinePanel, (), (Name, HintImage, UIEPanel, HintNumber, DHM))

// Lets engine::ui::Clone copy lines (once per program).
void RegisterHintLineCloner();
