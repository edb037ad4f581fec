// The screen's sleep time-out reaches SDL's screen-saver switch on the next frame.
#include "engine/core/device.h"
#include "sdl_fixture.h"

namespace {

class SdlSleepTimeout : public sdltest::SdlTest {
  protected:
    ~SdlSleepTimeout() override { engine::Screen::SetSleepTimeout(-2); }
};

TEST_F(SdlSleepTimeout, NeverSleepTurnsTheScreenSaverOffAndOtherValuesOn) {
    struct Case {
        int timeout;
        bool saverOn;
    };
    for (const Case c : {Case{-1, false}, Case{-2, true}, Case{-1, false}, Case{30, true}}) {
        engine::Screen::SetSleepTimeout(c.timeout);
        Frames(1);
        EXPECT_EQ(backend().ScreenSaverEnabled(), c.saverOn) << c.timeout;
    }
}

}  // namespace
