/*
 * Shows on the level menu either the signed-in player's name or an animated prompt.
 * SetLoginRequired decides by App::CurrentUserLogin: a login other than a device one hides this
 * object and fills the label, while a device login, or none, starts the movement, which ComeToRest
 * ends later.
 */
#include "account/login_required.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/settings/current_settings.h"
#include "core/settings/login_type_name.h"
#include "engine/core/object.h"
#include "play/chg_sprite_transform.h"

#include <algorithm>
#include <cctype>

void loginrequired::SetLoginRequired() {
    CST = object()->GetComponent<ChgSpriteTransform>();
    const std::shared_ptr<UserLogin> login = App::CurrentUserLogin;
    auto* name = DisplayNameText.get();
    if (login && login->LoginType != LoginTypeEnum::Device) {
        object()->SetActive(false);
        if (!name)
            return;
        std::string text = login->DisplayName;
        IdbAccess* db = App::dbAccess();
        // A "?" marks a missing database connection. In developer mode the name "Ann" with a type
        // name starting "em" then reads "Ann?-EM".
        if (!db || !db->DBConnected())
            text += "?";
        if (App::CSI && App::CSI->DevMode) {
            std::string type(LoginTypeName(login->LoginType));
            type = type.substr(0, 2);
            std::transform(type.begin(), type.end(), type.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            text += "-" + type;
        }
        name->richText = false;  // a display name is never markup
        name->text = text;
        return;
    }
    if (auto* cst = CST.get()) {
        // Each opening of the levels plays the movement from its start, unless it still plays.
        const bool moving = cst->IsMoving;
        if (!moving)
            cst->StartTime = engine::Clock::Now();
        cst->StartMoveMent();
        // Only a newly started movement gets a fresh rest timer; one still playing keeps its own.
        if (!moving) {
            StopRoutine(rest_);
            rest_ = StartRoutine(ComeToRest());
        }
    }
    if (name)
        name->text.clear();
}

engine::Routine loginrequired::ComeToRest() {
    auto* cst = CST.get();
    co_await engine::Seconds(cst ? cst->SecondsOnScreen : 0);
    // The component may have gone during the wait, so it is fetched again.
    if ((cst = CST.get()) == nullptr)
        co_return;
    cst->IsMoving = false;
    // Full scale and zero rotation keep the prompt from stopping in a half-moved pose.
    object()->transform.localScale = {1, 1, 1};
    object()->transform.localEulerAngles = {0, 0, 0};
}
