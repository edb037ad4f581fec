#pragma once
// A text the player types. Selecting the field (a tap, Select()) focuses it; while focused
// it takes the frame's typed text and Backspace, and Enter (single line) or Escape ends the
// edit. The label shows the text (stars for passwords); the placeholder shows while empty.
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

#include <string>

#include <boost/describe/class.hpp>

namespace engine::ui {

class InputField : public Selectable {
  public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // characters, 0: no limit
    bool readOnly = false;

    Event<const std::string&> onValueChanged;
    // The edit ended (Enter, Escape, focus elsewhere).
    Event<const std::string&> onEndEdit;
    // Enter on a single-line field.
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Trimmed to the limit; notifies when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    // Shows the text again as the content type asks (after the type changed).
    void ForceLabelUpdate() { Refresh(); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData&) override { ActivateInputField(); }
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void OnDisable() override;

  private:
    void Set(std::string text, bool notify);
    void Refresh();
    void Type(const std::string& typed);
    std::string text_;
    bool focused_ = false;
};

// The settings a copy of the element takes (engine/ui/clone_described.h).
BOOST_DESCRIBE_STRUCT(InputField, (Selectable),
                      (textComponent, placeholder, contentType, lineType, characterLimit, readOnly))

}  // namespace engine::ui
