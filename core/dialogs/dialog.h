#pragma once
// The dialog widget of the game's dialogs. A template made in a scene is never shown
// itself: Clone() hands out a hidden copy (a reused one when a copy of the same template has
// been hidden before) that Show() fills with a title, a message and buttons. Each button
// carries a function; when it returns true the dialog hides itself, when false the
// function has hidden it (with the animation) or the dialog must stay open.
//
// Showing tells the main menu (SceneDisplay) that a dialog opened and plays an opening
// sound ("ErrorDialogOpen" for errors, "DialogOpen" otherwise); HideAnim plays the hide
// animation and "DialogClose", and the dialog goes back to its template's cache once the
// animation has finished, so repeated dialogs reuse one copy.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/gfx/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DialogTemplates;
class SceneDisplay;

// The buttons of one dialog in the order they are laid out: label and function; true lets
// the dialog hide itself after the function.
using DialogActions = std::vector<std::pair<std::string, std::function<bool()>>>;

// A content block of a template that shows title, message and icon in its own way.
class DialogInfoBase : public engine::Behaviour {
  public:
    virtual void SetInfo(const std::string& title, const std::string& message,
                         const std::shared_ptr<engine::Texture>& icon) = 0;
};

class Dialog : public engine::Behaviour {
  public:
    // The button copied for the dialog's buttons; kept inactive in the template.
    engine::Ref<engine::ui::Button> defaultButton;
    engine::Ref<engine::ui::Label> titleText;
    engine::Ref<engine::ui::Label> titleTextRich;
    // Shows and hides the dialog with animations when set.
    engine::Ref<engine::ui::UIView> UIE;
    // A second animation restarted on every show (a glow, a bouncing icon).
    engine::Ref<engine::ui::UIView> UIE_Additional;
    engine::Ref<engine::ui::Label> contentText;
    engine::Ref<engine::ui::Label> contentTextRich;
    engine::Ref<engine::ui::Image> dialogIcon;
    engine::Ref<DialogInfoBase> dialogInfo;
    bool isTemplate = true;
    std::string TemplateName;
    // The registry of templates and cached clones, shared by all dialogs.
    static DialogTemplates& templates();
    // The modal backdrop opened for this dialog.
    std::optional<int> ModalKey;
    engine::Ref<SceneDisplay> SD;
    // Hidden buttons kept for the next show, and the buttons of this show by label.
    std::vector<engine::Ref<engine::ui::Button>> buttonsCache;
    std::map<std::string, engine::Ref<engine::ui::Button>> buttonsInUse;
    std::map<std::string, std::function<void()>> buttonsActions;

    // The template interface of the widget kit.
    virtual void SetIsTemplate(bool value) { isTemplate = value; }
    virtual const std::string& GetTemplateName() const { return TemplateName; }
    virtual void SetTemplateName(const std::string& name) { TemplateName = name; }
    virtual bool GetIsTemplate() const { return isTemplate; }

    void Start() override {}
    void Awake() override {}
    // A template that goes leaves the registry.
    void OnDestroy() override;

    // A hidden copy of this template, to be shown.
    Dialog* Clone();

    // position: local position under the canvas (centre when absent); modalColor: the
    // backdrop's colour when modal (black at 0.8 when absent); canvas: where the dialog goes
    // (the topmost canvas above the dialog when null); IsError picks the opening sound.
    virtual void Show(const std::string& title, const std::string& message,
                      const DialogActions& buttons, const std::string& focusButton,
                      std::optional<engine::Vec3> position = std::nullopt,
                      std::shared_ptr<engine::Texture> icon = nullptr, bool modal = false,
                      const std::string& modalSprite = {},
                      std::optional<engine::Color> modalColor = std::nullopt,
                      engine::ui::Canvas* canvas = nullptr, bool IsError = false);
    // To dialogInfo when there is one, else into each title and message label the template
    // has, and the icon into dialogIcon.
    virtual void SetInfo(const std::string& title, const std::string& message,
                         const std::shared_ptr<engine::Texture>& icon);
    // At once: closes the backdrop and returns the dialog (Return).
    virtual void Hide();
    virtual void CreateButtons(const DialogActions& buttons, const std::string& focusButton);
    // A hidden button from the cache, or a new copy of defaultButton; null without one.
    virtual engine::ui::Button* GetButton();
    // Back into the template's cache, buttons put away, texts as in the template.
    virtual void Return();
    virtual void DeactivateButtons();
    virtual void DeactivateButton(engine::ui::Button* button);
    virtual void ResetParametres();

    // The animated hide; without UIE the same as Hide.
    void HideAnim();

    // A button function that only lets the dialog hide.
    static bool Close() { return true; }

    // Hidden and kept in the cache (not on the screen, not waiting for its hide to end).
    bool returned() const { return returned_; }

  private:
    void FinishHideAnim();
    void StopWaitingForHide();

    std::map<std::string, engine::EventToken> clickTokens_;
    engine::EventToken hideToken_ = 0;
    bool returned_ = false;
};

// The settings and references a template's copy takes (see RegisterDialogCloners); not the
// state of a show.
BOOST_DESCRIBE_STRUCT(Dialog, (),
                      (defaultButton, titleText, titleTextRich, UIE, UIE_Additional, contentText,
                       contentTextRich, dialogIcon, dialogInfo, isTemplate, TemplateName))

// Makes the game's dialog components copyable with engine::ui::Clone (the dialog itself and
// the content components of the built-in templates). Called by Dialog::Clone; safe to call
// again.
void RegisterDialogCloners();
