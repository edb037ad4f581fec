#pragma once
// The input part of the built-in developer-message and text-viewer templates, over the
// interface kit's input field (DevMsg) and an optional label (DisplayField) that shows a
// whole text in the viewer.
#include "core/dialogs/dev_msg_dialog_input_helper.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

#include <boost/describe/class.hpp>

class DevMsgDialogFields : public DevMsgDialogInputHelper {
  public:
    engine::Ref<engine::ui::InputField> DevMsg;
    engine::Ref<engine::ui::Label> DisplayField;

    std::string DevMsgText() const override;
    void SetDevMsgText(const std::string& text) override;
    void SelectDevMsg() override;
    bool HasDisplayField() const override { return static_cast<bool>(DisplayField); }
    void SetDisplayText(const std::string& text) override;
};

// The settings and references a template's copy takes (see RegisterDialogCloners); not the
// state of a show.
BOOST_DESCRIBE_STRUCT(DevMsgDialogFields, (), (DevMsg, DisplayField))
