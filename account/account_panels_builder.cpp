/*
 * Creates the account controls in code and wires them to their controllers. BuildAccountPanels
 * looks up the menu's panel place in the scene, then BuildLoginPanel fills that place and
 * BuildLoginDropDown its parent; BuildLoginRequired stands apart and takes both parents from its
 * caller. Each of these builders adds a controller component, creates the elements, stores
 * pointers to them in the controller and connects the clicks. Click handlers hold a Ref to their
 * target and look it up at each press. A builder never looks for the result of an earlier run, so
 * a second call on the same place would add a second set.
 */
#include "account/account_panels_builder.h"

#include "account/leader_board_dlg.h"
#include "account/login_drop_down.h"
#include "account/login_panel.h"
#include "account/login_required.h"
#include "account/social_manager.h"
#include "core/app/app.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_display.h"
#include "engine/ui/builders.h"
#include "engine/ui/view.h"
#include "play/chg_sprite_transform.h"

namespace {

namespace ui = engine::ui;

constexpr engine::Vec2 kFieldSize{760, 64};
constexpr engine::Vec2 kButtonSize{300, 72};
// Captions are 320 wide and fields 760, both centred on these offsets, so they meet without
// overlapping: -420 + 160 = -260 and 120 - 380 = -260. Changing a width or an offset means
// changing its partner too.
constexpr float kCaptionX = -420;
constexpr float kFieldX = 120;
constexpr float kRowStep = 96;
// The sign-in marker: the prompt at the right end of the menu's bar (past its last button),
// the name at the top left of the menu, beside the title. Places are of the element's edge
// on its anchor's side.
constexpr engine::Vec2 kPromptSize{200, 70};
constexpr engine::Vec2 kPromptPlace{-40, 0};
constexpr engine::Vec2 kNameSize{520, 60};
constexpr engine::Vec2 kNamePlace{40, -45};
// The prompt's white caption and the dark name over the light header read at more than 4.5:1.
constexpr engine::Color kPromptColour{0.7f, 0.25f, 0.05f, 1};
constexpr engine::Color kNameColour{0.1f, 0.1f, 0.2f, 1};
// The prompt swells to twice its size and turns once on its way back.
constexpr float kPromptStartZoom = 6, kPromptEndZoom = 3;

// Rows count from 0 and go down from the parent's top edge: row 0 is at -80, row 1 at -176, row 2
// at -272. Caption and Field both use this, which keeps a caption level with its field.
float RowY(int row) {
    return -80 - kRowStep * static_cast<float>(row);
}

ui::Label* Caption(const char* name, engine::Object* parent, const char* text, int row) {
    ui::Label* label = ui::CreateLabel(name, parent, text, 30);
    ui::RectOf(label->object())->Place({0.5f, 1}, {320, 64}, {kCaptionX, RowY(row)});
    return label;
}

ui::InputField* Field(const char* name, engine::Object* parent, int row,
                      ui::InputField::ContentType type) {
    ui::InputField* field = ui::CreateInputField(name, parent);
    field->contentType = type;
    // What the player types is shown as typed, never as markup.
    if (auto* text = field->textComponent.get())
        text->richText = false;
    ui::RectOf(field->object())->Place({0.5f, 1}, kFieldSize, {kFieldX, RowY(row)});
    return field;
}

ui::Button* PanelButton(const char* name, engine::Object* parent, const char* caption, float x) {
    ui::Button* button = ui::CreateButton(name, parent, caption);
    ui::RectOf(button->object())->Place({0.5f, 0}, kButtonSize, {x, 70});
    return button;
}

// Finds the label by the child name "Text", and gives null when the button has no such child or
// the child has no Label. A stored result can therefore be null.
ui::Label* CaptionOf(ui::Button* button) {
    engine::Object* text = button->object()->FindChild("Text");
    return text ? text->GetComponent<ui::Label>() : nullptr;
}

// Connects a click to a member function of the panel. The lambda copies the Ref and the function
// pointer, since it runs long after this call has returned; when the Ref yields no panel, the
// click does nothing.
template <typename Fn>
void Bind(ui::Button* button, engine::Ref<LoginPanel> panel, Fn fn) {
    button->onClick.Add([panel, fn] {
        if (auto* p = panel.get())
            (p->*fn)();
    });
}

}  // namespace

// Fills `place` and returns the controller added to it. The panel's SD is not set here but by
// BuildAccountPanels, so another caller has to supply it.
LoginPanel* BuildLoginPanel(engine::Object* place) {
    auto* panel = place->AddComponent<LoginPanel>();
    ui::Label* title = ui::CreateLabel("TitleText", place, "Player Login", 40);
    ui::RectOf(title->object())->Place({0.5f, 1}, {900, 70}, {0, -40});
    panel->TitleText = title;

    ui::RectTransform* input = ui::CreateElement("Input", place);
    input->Stretch({0, 160}, {0, -80});
    // The group sits on the "Input" element, so it covers the captions and fields below, which are
    // its children, but not the buttons, title or error line, which hang on `place`.
    auto* group = input->object()->AddComponent<ui::CanvasGroup>();
    engine::Object* in = input->object();
    panel->EmailAddrText = Caption("EmailAddrText", in, "Email Address", 0);
    panel->EmailAddrIF = Field("EmailAddrIF", in, 0, ui::InputField::ContentType::EmailAddress);
    Caption("PasswordText", in, "Password", 1);
    panel->PasswordIF = Field("PasswordIF", in, 1, ui::InputField::ContentType::Password);
    panel->DisplayNameText = Caption("DisplayNameText", in, "Display Name", 2);
    panel->DisplayNameIF = Field("DisplayNameIF", in, 2, ui::InputField::ContentType::Standard);
    panel->CGInput = group;

    // The user list lies over the input area, which it dims.
    ui::RectTransform* list = ui::CreateElement("CurrUserLV", place);
    // The list starts with no height. With the pivot on its top edge, a later change of height
    // extends it downwards and leaves the top where it is.
    list->Place({0.5f, 1}, {kFieldSize.x, 0}, {kFieldX, RowY(0) - 40});
    list->pivot = {0.5f, 1};
    panel->CurrUserLV = list->object()->AddComponent<ui::ListView>();
    list->object()->SetActive(false);

    ui::Label* error = ui::CreateLabel("ErrorText", place, "", 28);
    error->color = {1, 0.4f, 0.4f, 1};
    ui::RectOf(error->object())->Place({0.5f, 0}, {1200, 60}, {0, 150});
    panel->ErrorText = error;

    // Four buttons 300 wide at a step of 320 leave gaps of 20 and lie evenly around the middle:
    // -480, -160, 160, 480.
    ui::Button* login = PanelButton("LoginBut", place, "Login", -480);
    ui::Button* create = PanelButton("SetNewPassword", place, "New Account", -160);
    ui::Button* logout = PanelButton("LogOutBut", place, "Log Out", 160);
    ui::Button* cancel = PanelButton("CancelBut", place, "Cancel", 480);
    ui::Button* google = ui::CreateButton("GoogleLoginBut", place, "Google");
    // Anchored to the top right corner, unlike the bottom row that PanelButton lays out, so it is
    // created and placed directly.
    ui::RectOf(google->object())->Place({1, 1}, kButtonSize, {-180, -40});
    panel->LoginBut = login;
    panel->LoginButText = CaptionOf(login);
    panel->SetNewPassword = create;
    panel->LogOutBut = logout;
    panel->CancelBut = cancel;
    panel->GoogleLoginBut = google;

    engine::Ref<LoginPanel> self(panel);
    Bind(login, self, &LoginPanel::LoginButton);
    Bind(create, self, &LoginPanel::CreateAccountButton);
    Bind(logout, self, &LoginPanel::LogOutButton);
    Bind(cancel, self, &LoginPanel::CancelButton);
    google->onClick.Add([self] {
        // This local is the sign-in data and hides the button of the same name outside the lambda.
        // The sign-in request does not depend on the panel: ReLogin runs even when the Ref is
        // empty, and only the closing is skipped.
        auto login = std::make_shared<UserLogin>();
        login->LoginType = LoginTypeEnum::Google;
        App::ReLogin(login, LoginMenuType::DefaultLogin, false, false);
        if (auto* p = self.get())
            p->CloseLoginPanel();
    });
    return panel;
}

// The controller sits on a holder stretched over the parent, and the visible box is a child of it.
// Hiding the box therefore leaves the controller's object active.
LoginDropDown* BuildLoginDropDown(engine::Object* parent) {
    // The controller stays active (the menu finds it) while its box shows and hides.
    ui::RectTransform* holder = ui::CreateElement("LoginDropDown", parent);
    holder->Stretch();
    auto* dd = holder->object()->AddComponent<LoginDropDown>();
    ui::Image* box = ui::CreateImage("DropDown", holder->object(), {0.12f, 0.12f, 0.16f, 0.95f});
    // The height is four rows of 84 plus 20 for the margins, 356 in all. A fifth provider needs
    // the 4 raised as well as another add call.
    ui::RectOf(box->object())->Place({1, 0}, {340, 4 * 84 + 20}, {-190, 300});
    auto* view = box->object()->AddComponent<ui::UIView>();
    dd->DropDown = view;
    engine::Ref<LoginDropDown> self(dd);
    int row = 0;
    // Creates one provider button and returns its object for the controller's field. It captures
    // `row` by reference and advances it, so the order of the calls below is the order on screen:
    // the buttons are placed at -14, -98, -182 and -266.
    auto add = [&](const char* name, const char* caption, void (LoginDropDown::*fn)()) {
        ui::Button* b = ui::CreateButton(name, box->object(), caption);
        ui::RectOf(b->object())->Place({0.5f, 1}, {300, 72}, {0, -14 - 84.0f * row++});
        b->onClick.Add([self, fn] {
            if (auto* d = self.get())
                (d->*fn)();
        });
        return b->object();
    };
    dd->ZarvoLoginButton =
        add("ZarvoLoginButton", "Zarvo", &LoginDropDown::SociallocalUserAuthenticate);
    dd->GoogleLoginButton = add("GoogleLoginButton", "Google", &LoginDropDown::GoogleLogin);
    dd->FacebookLoginButton = add("FacebookLoginButton", "Games", &LoginDropDown::FacebookLogin);
    dd->TwitterLoginButton = add("TwitterLoginButton", "Twitter", &LoginDropDown::TwitterLogin);
    box->object()->SetActive(false);
    return dd;
}

// Puts the movement, the social sign-in and the marker on the prompt's own object, while the name
// label goes under `top`. The marker gets pointers to the movement and the label, the two parts it
// works with.
loginrequired* BuildLoginRequired(engine::Object* bar, engine::Object* top) {
    ui::Button* prompt = ui::CreateButton("loginrequired", bar, "Not signed in");
    engine::Object* o = prompt->object();
    ui::RectOf(o)->Place({1, 0.5f}, kPromptSize, kPromptPlace);
    if (auto* image = o->GetComponent<ui::Image>())
        image->color = kPromptColour;
    auto* move = o->AddComponent<ChgSpriteTransform>();
    move->RotateZ = true;
    move->StartZoom = kPromptStartZoom;
    move->EndZoom = kPromptEndZoom;
    auto* social = o->AddComponent<SocialManager>();
    engine::Ref<SocialManager> self(social);
    prompt->onClick.Add([self] {
        if (auto* s = self.get())
            s->Start1();
    });
    auto* marker = o->AddComponent<loginrequired>();
    marker->CST = move;
    // Not under the prompt: the prompt hides while a player is signed in.
    ui::Label* name = ui::CreateLabel("LoginRequiredName", top, "", 30);
    ui::RectOf(name->object())->Place({0, 1}, kNameSize, kNamePlace);
    name->alignment = ui::TextAnchor::MiddleLeft;
    name->color = kNameColour;  // over the light header
    // A player's name is free text, so characters that look like markup are shown as they are.
    name->richText = false;
    marker->DisplayNameText = name;
    // The prompt starts hidden, and the label starts empty.
    o->SetActive(false);
    return marker;
}

// The sign-in part and the leaderboard part are independent: without the panel's place neither the
// panel nor the drop-down is built, yet the leaderboard rows are still added when the dialog
// service has that dialog.
void BuildAccountPanels(engine::Scene&) {
    if (engine::Object* place = engine::Object::Find("UserSetupCanvas/LoginPanel")) {
        LoginPanel* panel = BuildLoginPanel(place);
        panel->SD = engine::FindFirst<SceneDisplay>();
        BuildLoginDropDown(place->parent());
    }
    if (auto* dialogs = engine::FindFirst<DialogDisplay>())
        if (Dialog* board = dialogs->LeaderBoarddialog.get())
            AddLeaderBoardRows(board->object()->FindDescendant("Rows"));
}
