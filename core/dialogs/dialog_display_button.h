#pragma once
// A button of a scene or of a dialog template that runs one of the dialog service's
// operations that no code calls (the developer tools' entries). It finds the scene's
// DialogDisplay when clicked, so copies of a template work without wiring.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"

#include <boost/describe/class.hpp>

class DialogDisplayButton : public engine::Behaviour {
  public:
    enum class Operation {
        ShowAdminScreen,
        ShowDataExplorerScreen,
        SendDevMsg,
        ShowScoresDialog,
        ShowSettingsDialog,
        ShowUserRecordDialog,
        ShowDevInfoOptionsDialog,
        DisplayMoszelDialog,
        ShowLeaderBoardDialog,
        StartTestDataDialog,
    };
    Operation operation = Operation::ShowScoresDialog;

    void Start() override;
    void OnDestroy() override;
    // Runs the operation on the scene's dialog service; false when there is none.
    bool Run() const;

  private:
    engine::Ref<engine::ui::Button> button_;
    engine::EventToken token_ = 0;
};

// The settings and references a template's copy takes (see RegisterDialogCloners); not the
// state of a show.
BOOST_DESCRIBE_STRUCT(DialogDisplayButton, (), (operation))
