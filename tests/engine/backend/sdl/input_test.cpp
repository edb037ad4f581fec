// SDL events pushed into the window's queue and what the engine makes of them: pointers
// with y turned up, fingers with their own ids, the back key, typed text, the wheel, a
// button pressed through the interface, a real window resize raising the orientation
// notification, and the window's close button.
#include "engine/core/input.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/core/orientation.h"
#include "engine/ui/testing.h"
#include "sdl_fixture.h"

namespace {

using namespace engine;
using sdltest::At;
using sdltest::Near;

using SdlInput = sdltest::SdlTest;

// Queues a finger event. Positions are fractions of the window from 0 to 1 with y running down
// from the top, as SDL reports touches. Nothing reaches Input until a frame has run.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    // Value initialisation zeroes the rest of the event, so fields left unset hold no stray data.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

TEST_F(SdlInput, MousePressAndReleaseWithYUp) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Pixel (10, 20) counted from the bottom; its centre.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10.5f);
    // PushMouse takes y from the bottom, matching what Input reports. The half comes from naming
    // the pixel's centre.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 20.5f);
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a finger";

    PushMouse(SDL_MOUSEMOTION, 100, 200);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 200.5f);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 200);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Other buttons, and mouse events SDL makes from touches, are not the pointer.
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&right);
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    // SDL marks mouse events it makes from touches with this id. Counting them would report one
    // tap both as a finger and as the mouse.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&fromTouch);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// The window is 320 by 240, so 0.25 across is x = 80. SDL's y of 0.25 is measured from the top and
// becomes (1 - 0.25) * 240 = 180.
TEST_F(SdlInput, FingersGetTheLowestFreeIdAndWindowPixels) {
    PushFinger(SDL_FINGERDOWN, 777, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 12345, 0.5f, 0.25f);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.fingerId, 0);
    EXPECT_EQ(b.fingerId, 1);
    EXPECT_EQ(a.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(a.position.x, 80);
    EXPECT_FLOAT_EQ(a.position.y, 120);
    EXPECT_FLOAT_EQ(b.position.x, 160);
    EXPECT_FLOAT_EQ(b.position.y, 180);  // a quarter from the top

    // Motion and release arrive in the same frame, and the release decides the phase that is
    // reported.
    PushFinger(SDL_FINGERMOTION, 777, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 777, 0.5f, 0.5f);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays visible for the frame that reports it and is gone one frame later.
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // The remaining finger moves to index 0 but keeps its id, so code that follows a finger must
    // go by fingerId and not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // The freed id is taken by the next finger.
    PushFinger(SDL_FINGERDOWN, 999, 0.1f, 0.1f);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger takes id 0 and is listed before the older finger with id 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(SdlInput, EscapeAndThePhonesBackKeyAreTheBackKey) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        PushKey(SDL_KEYDOWN, code);
        Frames(1);
        EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << code;
        // The key is released inside the loop, so the second code starts from a key that is up.
        PushKey(SDL_KEYUP, code);
        Frames(1);
        EXPECT_TRUE(Input::GetKeyUp(Key::Escape)) << code;
        EXPECT_FALSE(Input::GetKey(Key::Escape));
    }
}

TEST_F(SdlInput, EditingKeysTextAndWheel) {
    struct K {
        SDL_Scancode code;
        Key key;
    };
    for (K k : {K{SDL_SCANCODE_TAB, Key::Tab}, K{SDL_SCANCODE_RETURN, Key::Return},
                K{SDL_SCANCODE_BACKSPACE, Key::Backspace}, K{SDL_SCANCODE_LEFT, Key::Left},
                K{SDL_SCANCODE_DOWN, Key::Down}, K{SDL_SCANCODE_KP_ENTER, Key::KeypadEnter}}) {
        PushKey(SDL_KEYDOWN, k.code);
        Frames(1);
        EXPECT_TRUE(Input::GetKeyDown(k.key)) << k.code;
        PushKey(SDL_KEYUP, k.code);
        Frames(1);
    }

    // A held Backspace repeats as new presses; a held Return does not.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    Frames(1);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    // SDL sets this flag on presses generated while a key is held down. There was no key-up in
    // between, yet GetKeyDown must be true again.
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    SDL_PushEvent(&repeat);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    EXPECT_TRUE(Input::GetKey(Key::Backspace));
    PushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The two bytes C3 A9 are one accented letter in UTF-8, so the input string has to pass
    // multi-byte text through unbroken.
    SDL_strlcpy(text.text.text, "h\xc3\xa9", sizeof text.text.text);
    SDL_PushEvent(&text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // SDL carries the wheel both as a whole number and as a fraction; they are filled alike here.
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    SDL_PushEvent(&wheel);
    Frames(1);
    EXPECT_EQ(Input::inputString(), "h\xc3\xa9");
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2);
}

TEST_F(SdlInput, ClickOnAButtonPressesIt) {
    Object* canvas = Canvas();
    auto* button = ui::CreateButton("OK", canvas, "OK");
    Place(button->object(), 100, 100, 80, 40);
    auto* other = ui::CreateButton("Cancel", canvas, "Cancel");
    Place(other->object(), 200, 100, 80, 40);
    int clicks = 0, otherClicks = 0;
    button->onClick.Add([&] { ++clicks; });
    other->onClick.Add([&] { ++otherClicks; });
    Frames(1);

    // The centre of the OK button, which spans 100 to 180 across and 100 to 140 up. Press and
    // release go into separate frames, and the click is counted after the release.
    PushMouse(SDL_MOUSEBUTTONDOWN, 140, 120);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, 140, 120);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(Input::PointerOverUI(Input::kMouse));

    // A finger tap works the same way.
    PushFinger(SDL_FINGERDOWN, 5, 240.0f / 320, 1 - 120.0f / 240);
    Frames(1);
    // The centre of Cancel, (240, 120), turned into SDL's fractions: 240 / 320 = 0.75 across and 1
    // - 120 / 240 = 0.5 down.
    PushFinger(SDL_FINGERUP, 5, 240.0f / 320, 1 - 120.0f / 240);
    Frames(1);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(SdlInput, TypingGoesIntoTheFocusedField) {
    auto* field = ui::CreateInputField("Name", Canvas(), "name");
    Place(field->object(), 20, 100, 240, 40);
    // Typed text goes to the focused field, so a click has to give it the focus before any text is
    // sent.
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 120);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 120);
    Frames(1);
    ASSERT_TRUE(field->isFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Ann", sizeof text.text.text);
    SDL_PushEvent(&text);
    Frames(1);
    // Pressed in a frame after the text, so there is a letter to remove: "Ann" becomes "An".
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    Frames(1);
    PushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE);
    // Return ends the editing, so the field keeps its text and loses the focus.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    Frames(1);
    EXPECT_EQ(field->text(), "An");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(SdlInput, WindowResizeUpdatesScreenDrawingAndOrientation) {
    // The window starts at 320 by 240, wider than high, hence landscape. This confirms the
    // starting point for the change counted below.
    ASSERT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    std::vector<ScreenOrientation> changes;
    Orientation::Changed().Add([&](ScreenOrientation o) { changes.push_back(o); });
    auto* fill = ui::CreateImage("Fill", Canvas(), {1, 1, 1, 1});
    ui::RectOf(fill->object())->Stretch();

    // SDL resizes the offscreen window and queues the size-changed event, as a desktop
    // does when the user drags the window's corner.
    SDL_Window* window = backend().window();
    ASSERT_TRUE(window);
    SDL_SetWindowSize(window, 200, 300);
    // No Frames call comes first: taking the picture must itself let the engine handle the queued
    // resize.
    auto shot = Capture();
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // One resize must raise one notification, even though both width and height changed.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], ScreenOrientation::Portrait);
    ASSERT_EQ(shot->width(), 200);
    ASSERT_EQ(shot->height(), 300);
    // The far corner at the new size. Its row 299 lies beyond the old height of 240, so it is
    // white only if the drawing area and the stretched image both followed the resize.
    EXPECT_TRUE(Near(At(*shot, 199, 299), {255, 255, 255, 255}));

    // A display rotation turns the screen (when allowed).
    SDL_Event rotate{};
    rotate.type = SDL_DISPLAYEVENT;
    rotate.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    // The window stays 200 by 300, so the change to landscape here comes from the display's event
    // and not from the window's shape.
    rotate.display.data1 = SDL_ORIENTATION_LANDSCAPE;
    SDL_PushEvent(&rotate);
    Frames(1);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SdlInput, CloseButtonQuitsTheProgram) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Calls Step directly because its return value matters: false tells the main loop to stop, in
    // the same step that reads the quit event.
    EXPECT_FALSE(engine().Step());
    EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
