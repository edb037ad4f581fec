/*
 * Connects the button on the same object to one operation of the scene's dialog service: Start
 * subscribes to the click, Run looks the service up and dispatches, and OnDestroy unsubscribes.
 */
#include "core/dialogs/dialog_display_button.h"

#include "core/dialogs/dialog_display.h"
#include "engine/core/log.h"

void DialogDisplayButton::Start() {
    auto* b = object()->GetComponent<engine::ui::Button>();
    // Does nothing without a button, and a repeated Start on the same button must not subscribe
    // twice, or one click would run the operation twice.
    if (!b || button_.get() == b)
        return;
    button_ = b;
    // The handler captures this, so it has to be removed before the component goes; the token is
    // kept for that.
    token_ = b->onClick.Add([this] { Run(); });
}

void DialogDisplayButton::OnDestroy() {
    if (auto* b = button_.get())
        b->onClick.Remove(token_);
    button_.reset();
}

bool DialogDisplayButton::Run() const {
    auto* dd = engine::FindFirst<DialogDisplay>();
    if (!dd) {
        engine::Log::Warning("'{}': no dialog service in the scene", object()->name());
        return false;
    }
    // There is no default case: an Operation added without a case here would do nothing and still
    // return true.
    switch (operation) {
        case Operation::ShowAdminScreen:
            dd->ShowAdminScreen();
            break;
        case Operation::ShowDataExplorerScreen:
            dd->ShowDataExplorerScreen();
            break;
        case Operation::SendDevMsg:
            dd->SendDevMsg();
            break;
        case Operation::ShowScoresDialog:
            dd->ShowScoresDialog();
            break;
        case Operation::ShowSettingsDialog:
            dd->ShowSettingsDialog();
            break;
        case Operation::ShowUserRecordDialog:
            dd->ShowUserRecordDialog();
            break;
        case Operation::ShowDevInfoOptionsDialog:
            dd->ShowDevInfoOptionsDialog();
            break;
        case Operation::DisplayMoszelDialog:
            dd->DisplayMoszelDialog();
            break;
        case Operation::ShowLeaderBoardDialog:
            dd->ShowLeaderBoardDialog();
            break;
        case Operation::StartTestDataDialog:
            dd->StartTestDataDialog();
            break;
    }
    return true;
}
