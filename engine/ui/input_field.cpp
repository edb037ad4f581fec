/*
 * Edits a text from the frame's keyboard input and tells listeners of changes, submits and the end
 * of an edit. Every change goes through Set, which cuts the text to the limit, stores it,
 * refreshes label and placeholder, and only then raises onValueChanged. Focus follows selection
 * both ways, and focused_ is flipped before the selection is touched so that the callbacks do not
 * repeat the work.
 */
#include "engine/ui/input_field.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"

#include <cctype>
#include <exception>

namespace engine::ui {
namespace {

// Byte length of the UTF-8 sequence that starts with c (1 for stray bytes).
std::size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

std::size_t CountChars(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i])))
        ++n;
    return n;
}

// The first `limit` characters of s.
std::string Truncate(const std::string& s, int limit) {
    if (limit <= 0)
        return s;
    std::size_t i = 0;
    for (int n = 0; n < limit && i < s.size(); ++n)
        i += SequenceLength(static_cast<unsigned char>(s[i]));
    return s.substr(0, std::min(i, s.size()));
}

// Steps back over continuation bytes to the lead byte, so a two-byte letter goes as a whole.
void PopChar(std::string& s) {
    if (s.empty())
        return;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    s.erase(i);
}

// Judges one typed byte against the text accepted so far: as a decimal, "1.2.3" becomes "1.23" and
// "1-2" becomes "12". SetText does not pass through here.
bool Allowed(InputField::ContentType type, char c, const std::string& text) {
    using T = InputField::ContentType;
    const auto u = static_cast<unsigned char>(c);
    switch (type) {
        case T::IntegerNumber:
            return std::isdigit(u) || (c == '-' && text.empty());
        case T::DecimalNumber:
            return std::isdigit(u) || (c == '-' && text.empty()) ||
                   (c == '.' && text.find('.') == std::string::npos);
        case T::Pin:
            return std::isdigit(u);
        case T::Alphanumeric:
            return std::isalnum(u);
        case T::EmailAddress:
            return u >= 0x80 || std::isalnum(u) ||
                   std::string_view("@._-+!#$%&'*/=?^`{|}~").find(c) != std::string_view::npos;
        case T::Standard:
        case T::Password:
            break;
    }
    return u >= 0x80 || c == '\n' || c == '\t' || u >= 0x20;
}

template <typename... A>
void Raise(const Event<A...>& e, const std::string& value, const Object* o) {
    // A listener's exception is logged and stops here, so the caller's remaining steps, such as
    // clearing the selection, still run.
    try {
        e.Raise(value);
    } catch (const std::exception& ex) {
        Log::Error("input field '{}' listener failed: {}", o ? o->name() : "", ex.what());
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    text = Truncate(text, characterLimit);
    // Compared after the cut: with limit 3 and "abc" stored, typing "d" yields "abc" again and
    // raises nothing.
    const bool changed = text != text_;
    text_ = std::move(text);
    Refresh();
    if (changed && notify)
        Raise(onValueChanged, text_, object());
}

void InputField::Refresh() {
    if (auto* label = textComponent.get()) {
        label->text = contentType == ContentType::Password || contentType == ContentType::Pin
                          ? std::string(CountChars(text_), '*')
                          : text_;
    }
    if (auto* p = placeholder.get())
        p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable())
        return;
    // Set before Select(), so an OnSelect coming back from it returns at once.
    focused_ = true;
    if (!IsSelected())
        Select();
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared first, so onEndEdit is raised once even if a listener or OnDeselect calls this
    // again.
    focused_ = false;
    Raise(onEndEdit, text_, object());
    if (IsSelected())
        EventSystem::SetSelected(nullptr);
}

void InputField::OnDisable() {
    // Ends the edit first, so a field disabled in mid-edit still raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Type(const std::string& typed) {
    // Collected in a copy and set once, so a frame's typing raises at most one onValueChanged.
    std::string next = text_;
    for (char c : typed) {
        if (c == '\n' || c == '\r')
            continue;  // Enter is handled as a key
        if (Allowed(contentType, c, next))
            next += c;
    }
    Set(std::move(next), true);
}

void InputField::Update() {
    if (!focused_)
        return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!readOnly) {
        if (!Input::inputString().empty())
            Type(Input::inputString());
        if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
            std::string next = text_;
            PopChar(next);
            Set(std::move(next), true);
        }
    }
    const bool enter = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter);
    // A read-only field never takes the newline; there Enter submits, as it does for the other
    // line types.
    if (enter && lineType == LineType::MultiLineNewline && !readOnly) {
        Set(text_ + "\n", true);
    } else if (enter) {
        // onSubmit goes out before the onEndEdit raised by DeactivateInputField.
        Raise(onSubmit, text_, object());
        DeactivateInputField();
    } else if (Input::GetKeyDown(Key::Escape)) {
        DeactivateInputField();
    }
}

}  // namespace engine::ui
