/*
 * Takes a dialog from template to screen and back into the cache. Clone registers the template and
 * asks the registry for an instance, and Show fills, parents and animates it. A button function
 * that returns true leads to Hide, while HideAnim gets there once its animation has ended; Hide
 * then calls Return, which puts away buttons and texts and hands the copy to the registry. The
 * returned_ flag tells whether the copy is put away, and hideToken_ holds the one callback waiting
 * for a hide to finish.
 */
#include "core/dialogs/dialog.h"

#include "core/dialogs/dialog_templates.h"
#include "core/dialogs/error_report.h"
#include "core/services/scene_display.h"
#include "core/sound/music_player.h"
#include "engine/core/class_state.h"
#include "engine/core/log.h"
#include "engine/ui/clone.h"
#include "engine/ui/modal.h"

#include <string>

namespace {

constexpr engine::Color kModalColor{0, 0, 0, 0.8f};

void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
    if (auto* l = label.get())
        l->text = text;
}

std::string TextOf(const engine::Ref<engine::ui::Label>& label) {
    auto* l = label.get();
    return l ? l->text : std::string{};
}

}  // namespace

DialogTemplates& Dialog::templates() {
    // Built on first use, so other static initialisers can reach the registry whatever order the
    // files are initialised in.
    static DialogTemplates registry;
    return registry;
}

namespace {
const bool registered = engine::ClassState::Register([] { Dialog::templates().Reset(); });
}  // namespace

void Dialog::OnDestroy() {
    StopWaitingForHide();
    ErrorReport::Gone(this);
    if (isTemplate)
        templates().Delete(this);
}

Dialog* Dialog::Clone() {
    // The object's name is registered only when TemplateName is empty or unknown to the registry,
    // so a template registered under its own name is not added again under this one.
    if (TemplateName.empty() || !templates().Exists(TemplateName))
        templates().Add(object()->name(), this);
    // Under its own identity too, so that templates sharing an object name keep their
    // clones apart.
    const std::string identity = std::to_string(object()->id());
    templates().Add(identity, this);
    return templates().Instance(identity);
}

void Dialog::Show(const std::string& title, const std::string& message,
                  const DialogActions& buttons, const std::string& focusButton,
                  std::optional<engine::Vec3> position, std::shared_ptr<engine::Texture> icon,
                  bool modal, const std::string& modalSprite,
                  std::optional<engine::Color> modalColor, engine::ui::Canvas* canvas,
                  bool IsError) {
    if (!SD)
        SD = engine::FindFirst<SceneDisplay>();
    if (auto* sd = SD.get())
        sd->OpenedDialogPanel(this);
    if (isTemplate)
        engine::Log::Warning(
            "Use the template clone, not the template itself: DialogTemplate.Clone().Show(...), "
            "not DialogTemplate.Show(...)");
    // A copy that was put away must leave the cache before it is shown; otherwise the registry
    // could hand it to another caller while it is on the screen.
    if (returned_)
        templates().TakeFromCache(this);
    returned_ = false;
    // A hide from the previous show may still be playing. Its callback has to go, or it would put
    // the dialog away just after it was opened again.
    StopWaitingForHide();
    const engine::Vec3 pos = position.value_or(engine::Vec3{0, 0, 0});
    SetInfo(title, message, icon);

    engine::ui::Canvas* parent = canvas ? canvas : engine::ui::RootCanvasOf(object());
    if (parent && object()->parent() != parent->object())
        object()->SetParent(parent->object());
    if (modal)
        ModalKey = engine::ui::Modal::Open(object(), modalColor.value_or(kModalColor), nullptr,
                                           modalSprite);
    else
        ModalKey.reset();

    // A fresh copy's view starts out visible; put it in its hidden state so that the show
    // animation plays from there.
    if (auto* v = UIE.get(); v && v->isVisible())
        v->InstantHide();
    object()->SetAsLastSibling();
    object()->transform.localPosition = pos;
    object()->SetActive(true);

    CreateButtons(buttons, focusButton);
    if (IsError)
        ErrorReport::Shown(this, title, message);
    else
        ErrorReport::Gone(this);
    MusicPlayer::PlayGameMusic(IsError ? "ErrorDialogOpen" : "DialogOpen", false);
    if (auto* v = UIE.get())
        v->Show();
    if (auto* v = UIE_Additional.get()) {
        v->InstantHide();
        v->Show();
    }
}

void Dialog::SetInfo(const std::string& title, const std::string& message,
                     const std::shared_ptr<engine::Texture>& icon) {
    if (auto* info = dialogInfo.get()) {
        info->SetInfo(title, message, icon);
        return;
    }
    SetText(titleText, title);
    SetText(titleTextRich, title);
    SetText(contentText, message);
    SetText(contentTextRich, message);
    if (auto* image = dialogIcon.get())
        image->texture = icon;
}

void Dialog::HideAnim() {
    auto* view = UIE.get();
    // A view that is already hidden has no animation to wait for, so the dialog is put away at
    // once, as it is without a view.
    if (view && !view->isHidden()) {
        if (auto* extra = UIE_Additional.get())
            extra->Hide();
        // Back into the cache once the hide has played.
        StopWaitingForHide();
        engine::Ref<Dialog> self(this);
        // The callback is added before the hide starts, so a view that finishes immediately is
        // caught too. It holds a reference instead of a plain pointer because the dialog may be
        // destroyed while the animation plays.
        hideToken_ = view->onHideFinished.Add([self] {
            if (auto* d = self.get())
                d->FinishHideAnim();
        });
        view->Hide();
    } else {
        Hide();
    }
    MusicPlayer::PlayGameMusic("DialogClose", false);
}

void Dialog::FinishHideAnim() {
    StopWaitingForHide();
    Hide();
}

void Dialog::StopWaitingForHide() {
    // Zero means that no callback is waiting, which lets the show and hide paths call this without
    // checking first.
    if (hideToken_ == 0)
        return;
    if (auto* view = UIE.get())
        view->onHideFinished.Remove(hideToken_);
    hideToken_ = 0;
}

void Dialog::Hide() {
    StopWaitingForHide();
    // The key is there only after a modal show. Resetting it after the close keeps a second Hide
    // from closing the same backdrop again.
    if (ModalKey) {
        engine::ui::Modal::Close(*ModalKey);
        ModalKey.reset();
    }
    Return();
}

void Dialog::Return() {
    // A button function may hide the dialog and still return true, which brings control here
    // twice. The second call ends at this test, so the copy does not enter the cache twice.
    if (returned_)
        return;
    returned_ = true;
    ErrorReport::Gone(this);
    // A hide cut short by a button that also closes the dialog ends at once.
    if (auto* v = UIE.get(); v && v->isHiding())
        v->InstantHide();
    DeactivateButtons();
    ResetParametres();
    object()->SetActive(false);
    templates().ToCache(this);
}

void Dialog::CreateButtons(const DialogActions& buttons, const std::string& focusButton) {
    for (const auto& [name, fn] : buttons) {
        // Buttons, actions and click tokens are all kept by label, so labels must be unique within
        // a dialog. With two entries "Close", the first gets the button and the second is skipped.
        if (buttonsInUse.count(name)) {
            engine::Log::Warning("dialog '{}': a second button '{}' is left out", object()->name(),
                                 name);
            continue;
        }
        engine::ui::Button* button = GetButton();
        if (!button)
            continue;
        engine::Ref<Dialog> self(this);
        auto action = [self, fn = fn] {
            // The function runs first and may destroy the dialog, so the reference is looked up
            // only afterwards. False or an empty function leaves the dialog as it is.
            if (fn && fn())
                if (auto* d = self.get())
                    d->Hide();
        };
        buttonsInUse[name] = button;
        buttonsActions[name] = action;
        engine::Object* o = button->object();
        o->SetName(name);
        o->SetActive(true);
        // Cached buttons come back in no useful order; moving each one to the end makes the layout
        // follow the order of the list.
        o->SetAsLastSibling();
        if (auto* label = o->GetComponentInChildren<engine::ui::Label>())
            label->text = name;
        if (name == focusButton)
            button->Select();
        clickTokens_[name] = button->onClick.Add(action);
    }
}

engine::ui::Button* Dialog::GetButton() {
    // The button put away last is reused first, and entries whose button no longer exists are
    // dropped on the way.
    while (!buttonsCache.empty()) {
        engine::ui::Button* b = buttonsCache.back().get();
        buttonsCache.pop_back();
        if (b)
            return b;
    }
    auto* tmpl = defaultButton.get();
    if (!tmpl)
        return nullptr;
    engine::Object* copy = engine::ui::Clone(tmpl->object(), tmpl->object()->parent());
    return copy ? copy->GetComponent<engine::ui::Button>() : nullptr;
}

void Dialog::DeactivateButtons() {
    for (auto& [name, ref] : buttonsInUse)
        if (auto* b = ref.get()) {
            // The click handler must be removed before the button is cached; otherwise its next
            // use would also run this show's action.
            if (auto it = clickTokens_.find(name); it != clickTokens_.end())
                b->onClick.Remove(it->second);
            DeactivateButton(b);
        }
    buttonsInUse.clear();
    buttonsActions.clear();
    clickTokens_.clear();
}

void Dialog::DeactivateButton(engine::ui::Button* button) {
    if (!button)
        return;
    button->object()->SetActive(false);
    buttonsCache.emplace_back(button);
}

void Dialog::ResetParametres() {
    Dialog* tmpl = templates().Get(TemplateName);
    // A template cannot restore texts from itself, as it would only copy what it shows now. In
    // that case, and when the name is not registered, the contents are emptied.
    if (!tmpl || tmpl == this) {
        SetInfo("", "", nullptr);
        return;
    }
    SetText(titleText, TextOf(tmpl->titleText));
    SetText(titleTextRich, TextOf(tmpl->titleTextRich));
    SetText(contentText, TextOf(tmpl->contentText));
    SetText(contentTextRich, TextOf(tmpl->contentTextRich));
    if (auto* image = dialogIcon.get())
        image->texture = tmpl->dialogIcon ? tmpl->dialogIcon->texture : nullptr;
}
