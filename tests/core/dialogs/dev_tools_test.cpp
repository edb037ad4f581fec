/*
 * Tests the rules DevMsgDialogInputHelper builds on its virtual field accessors, with a fake that
 * keeps the fields in plain members: blank text fails validation and moves the focus to the input,
 * unless the dialog has a display field, and a refresh clears the text.
 */
#include "core/dialogs/dev_msg_dialog_input_helper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fields of a dialog template, without an interface toolkit.
class FakeInputHelper : public DevMsgDialogInputHelper {
  public:
    std::string text;
    bool display = false;
    int selected = 0;
    std::string DevMsgText() const override { return text; }
    void SetDevMsgText(const std::string& t) override { text = t; }
    void SelectDevMsg() override { ++selected; }
    bool HasDisplayField() const override { return display; }
    void SetDisplayText(const std::string&) override {}
};

TEST(DevMsgDialogInputHelperRules, ValidateNeedsTextUnlessItIsAViewer) {
    struct Case {
        const char* text;
        bool display;
        bool valid;
    };
    // Whitespace counts as blank, but spaces around real text do no harm; with a display field
    // even an empty text passes.
    const Case cases[] = {
        {"", false, false}, {" \t\n", false, false}, {" video froze ", false, true},
        {"x", false, true}, {"", true, true},        {"  ", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" display=" << c.display);
        FakeInputHelper h;
        h.text = c.text;
        h.display = c.display;
        EXPECT_EQ(h.Validate(), c.valid);
        EXPECT_EQ(h.selected, c.valid ? 0 : 1);  // the focus goes to the input only on failure
    }
}

TEST(DevMsgDialogInputHelperRules, RefreshEmptiesTheMessage) {
    FakeInputHelper h;
    h.text = "old message";
    h.Refresh();
    EXPECT_EQ(h.text, "");
    // The emptied text is blank again, so the same helper now fails validation.
    EXPECT_FALSE(h.Validate());
}

}  // namespace
