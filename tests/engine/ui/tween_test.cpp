// Tweens on the virtual clock: timing, easings, kill, sequences, loops, waiting from a
// routine, linked targets and the text tween.
#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "engine/testing/cases.h"
#include "engine/ui/builders.h"
#include "engine/ui/ease.h"
#include "engine/ui/systems.h"
#include "engine/ui/tween_targets.h"
#include "engine/ui/tweens.h"
#include "ui_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using ::engine::testing::PrintTo;

using namespace engine;
using namespace engine::ui;

// Runs tweens frame by frame on the fixture's virtual clock, 0.05 s a frame, so an expected value
// is a fraction worked out from a frame count. Many of the tests start from Value, which animates
// the fixture's float through a getter and a setter and records the frame of completion in
// completedOn. A test then runs a counted number of frames and compares the float, the recorded
// frames and the state of the tween's handle. GoogleTest builds a fresh fixture for each test, so
// these values start clean.
class UiTweenTest : public uitest::UiTest {
  protected:
    // A float tween of `value` that notes the frame it completed on.
    Tween Value(float to, double seconds) {
        // The lambdas read and write the member when they are called, not when the tween is built,
        // which lets a test change the value during a delay. Tweens made here share one float and
        // one completion list, so a test with two of them tells the completions apart by order.
        return tween::Float([this] { return value; }, [this](float v) { value = v; }, to, seconds)
            .OnComplete([this] { completedOn.push_back(Time::frameCount()); });
    }
    float value = 0;
    // Frame numbers instead of a counter: the size says how often tweens completed, the entries
    // say when.
    std::vector<std::int64_t> completedOn;
};

TEST_F(UiTweenTest, OneSecondLinearIsHalfwayAtHalfASecondAndCompletesOnce) {
    // Taken before the tween is made, so the expected frames hold whatever count the clock starts
    // from.
    const auto start = Time::frameCount();
    Tween t = Value(1, 1.0).SetEase(Ease::Linear);
    EXPECT_TRUE(t.IsPlaying());
    h.RunFrames(10);  // 0.5 s
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_NEAR(t.Elapsed(), 0.5, 1e-9);
    // 19 frames are 0.95 s, the last moment at which the tween must still be short of its end.
    h.RunFrames(9);
    EXPECT_LT(value, 1);
    EXPECT_TRUE(completedOn.empty());
    h.RunFrames(1);  // the 20th frame: exactly 1 s
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(completedOn, (std::vector<std::int64_t>{start + 20}));
    // Frames past the end, so that a second completion would show up in the list.
    h.RunFrames(5);
    EXPECT_EQ(completedOn.size(), 1u);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsActive());  // killed when complete
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(UiTweenTest, InstallingTheSystemsAgainDoesNotSpeedTweensUp) {
    // The fixture's constructor has already installed them once. If the tweens were updated twice
    // a frame, each frame would count 0.1 s and completion would land on start + 10.
    InstallSystems(h.engine());
    const auto start = Time::frameCount();
    // The handle is dropped on purpose: a tween plays on without anyone holding it.
    Value(1, 1.0);
    h.RunFrames(25);
    EXPECT_EQ(completedOn, (std::vector<std::int64_t>{start + 20}));
}

TEST_F(UiTweenTest, TheStartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Tween t = Value(10, 0.5).SetEase(Ease::Linear).SetDelay(0.25);
    // 0.1 s, well inside the delay of 5 frames.
    h.RunFrames(2);
    value = 4;       // changed during the delay
    h.RunFrames(3);  // 0.25 s: the delay is over, nothing played yet
    EXPECT_FLOAT_EQ(value, 4);
    // From 4 towards 10, half the way is 4 + 0.5 * 6 = 7. A start value read at creation would
    // have been 0 and given 5 here.
    h.RunFrames(5);  // half of the 0.5 s
    EXPECT_FLOAT_EQ(value, 7);
    h.RunFrames(5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completedOn.size(), 1u);
}

// One known point of a curve: at input t the curve must give expected.
struct EaseCase {
    const char* name;
    Ease ease;
    float t, expected;
};

class UiEaseValues : public ::testing::TestWithParam<EaseCase> {};

// The expected numbers follow from the usual formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75;
// InCirc at 0.5 is 1 - sqrt(1 - 0.25) = 0.1339746. InBounce mirrors OutBounce, so their values at
// 0.5 add up to 1. The last case passes an input beyond 1: unclamped, InQuad would give 4.
INSTANTIATE_TEST_SUITE_P(
    Known, UiEaseValues,
    ::testing::Values(EaseCase{"Linear at 0.3", Ease::Linear, 0.3f, 0.3f},
                      EaseCase{"OutQuad at 0.5", Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{"Default at 0.5", Ease::Default, 0.5f,
                               0.75f},  // OutQuad unless changed
                      EaseCase{"InCirc at 0.5", Ease::InCirc, 0.5f, 0.1339746f},
                      EaseCase{"OutCirc at 0.5", Ease::OutCirc, 0.5f, 0.8660254f},
                      EaseCase{"InOutCirc at 0.25", Ease::InOutCirc, 0.25f, 0.0669873f},
                      EaseCase{"InOutCirc at 0.75", Ease::InOutCirc, 0.75f, 0.9330127f},
                      EaseCase{"OutBounce at 0.5", Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{"InBounce at 0.5", Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{"OutBounce at 0.2", Ease::OutBounce, 0.2f, 0.3025f},
                      EaseCase{"InOutElastic at 0.5", Ease::InOutElastic, 0.5f, 0.5f},
                      EaseCase{"InOutElastic at 0.25", Ease::InOutElastic, 0.25f, 0.0119694f},
                      EaseCase{"InQuad clamped at 2", Ease::InQuad, 2.0f, 1.0f}),
    ::engine::testing::CaseName());

TEST_P(UiEaseValues, Value) {
    // The tolerance covers float arithmetic and the rounded literals in the table.
    EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f)
        << EaseName(GetParam().ease);
}

TEST(UiEase, EveryCurveStartsAtZeroAndEndsAtOneAndHasAName) {
    // Walks the enum by number, so it relies on the values running without gaps from 0 to
    // InOutBounce; a curve placed after that one is not reached.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        // Compared exactly, unlike the points in between: a curve that only came near 1 would
        // leave a finished tween beside its target.
        EXPECT_EQ(Evaluate(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1.0f) << EaseName(e);
        // The round trip also demands distinct names, since two curves sharing one could not both
        // come back as themselves.
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(EaseFromName("NoSuchCurve"), Ease::Default);
}

TEST_F(UiTweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    int killed = 0;
    Tween t = Value(1, 1.0).SetEase(Ease::Linear).OnKill([&] { ++killed; });
    h.RunFrames(4);
    t.Kill();
    // Long enough for the tween to have finished if it were still running; the value must stay at
    // the 0.2 reached after 4 of 20 frames.
    h.RunFrames(30);
    EXPECT_FLOAT_EQ(value, 0.2f);
    EXPECT_TRUE(completedOn.empty());
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.Finished());
    t.Kill();  // twice is harmless
    EXPECT_EQ(killed, 1);

    Tween u = Value(5, 1.0);
    h.RunFrames(2);
    // Completing on kill writes the end value and reports completion within the call, with no
    // frame run. The first tween never completed, so the single entry belongs to this one.
    u.Kill(true);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completedOn.size(), 1u);
    // A handle that was never given a tween: killing it does nothing, and it counts as finished.
    Tween empty;
    empty.Kill();
    EXPECT_TRUE(empty.Finished());
}

TEST_F(UiTweenTest, SequencesPlayTheirPartsInOrderFromWhereThePreviousEnded) {
    std::vector<std::string> log;
    float other = 0;
    // The text is copied into the returned lambda because the parameter is gone by the time the
    // sequence calls it; the log outlives the sequence's run and is held by reference.
    auto note = [&](std::string what) {
        return [&log, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
    };
    const auto f0 = Time::frameCount();
    Sequence s = tween::NewSequence();
    // The timeline in seconds: 0 to 0.5 the first tween, a pause until 0.75, the callback at 0.75,
    // then the second tween until 1.25. The joined tween starts together with the second one and
    // ends at 1.0.
    s.Append(Value(10, 0.5).SetEase(Ease::Linear))
        .AppendInterval(0.25)
        .AppendCallback(note("call"))
        .Append(Value(20, 0.5).SetEase(Ease::Linear))  // starts from 10
        .Join(tween::Float([&] { return other; }, [&](float v) { other = v; }, 1, 0.25)
                  .SetEase(Ease::Linear));
    s.OnComplete(note("seq"));
    // 0.5 + 0.25 + 0.5; the joined part runs alongside and adds nothing.
    EXPECT_NEAR(s.Duration(), 1.25, 1e-9);
    EXPECT_EQ(tween::ActiveCount(), 1);  // the parts play inside the sequence

    h.RunFrames(10);
    EXPECT_FLOAT_EQ(value, 10);
    h.RunFrames(5);  // 0.75 s: the interval is over
    EXPECT_EQ(log, (std::vector<std::string>{"call@" + std::to_string(f0 + 15)}));
    // The second tween is 0.25 s into its 0.5 s, halfway from 10 to 20, while the shorter joined
    // one has just ended.
    h.RunFrames(5);  // 1.0 s
    EXPECT_FLOAT_EQ(value, 15);
    EXPECT_FLOAT_EQ(other, 1);
    h.RunFrames(5);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(log.back(), "seq@" + std::to_string(f0 + 25));
    // Parts keep their own completion callbacks, called when each part ends and not when the whole
    // sequence does.
    EXPECT_EQ(completedOn, (std::vector<std::int64_t>{f0 + 10, f0 + 25}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(UiTweenTest, YoyoLoopsGoBackAndForthAndCountSteps) {
    int steps = 0;
    // Three runs of 10 frames each: up, down, up. An odd number of runs therefore ends on the
    // target value.
    Tween t = Value(1, 0.5).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] {
        ++steps;
    });
    h.RunFrames(15);  // 0.75 s: halfway back down
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(steps, 1);
    h.RunFrames(15);
    EXPECT_FLOAT_EQ(value, 1);  // the third run goes up again
    // The last run counts as a step as well, while completion is reported once for all three.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completedOn.size(), 1u);
}

TEST_F(UiTweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float real = 0;
    Value(1, 1.0).SetEase(Ease::Linear);
    tween::Float([&] { return real; }, [&](float v) { real = v; }, 1, 1.0)
        .SetEase(Ease::Linear)
        .SetRealTime(true);
    // Stops scaled time after both tweens were made, so the one difference between them is the
    // clock they follow.
    Time::SetTimeScale(0);
    h.RunFrames(10);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    // The scale is set through a static call, so the test puts it back before it ends.
    Time::SetTimeScale(1);
}

TEST_F(UiTweenTest, WithoutAutoKillATweenStaysAndCanBeRestarted) {
    Tween t = Value(1, 0.5).SetEase(Ease::Linear).SetAutoKill(false);
    h.RunFrames(10);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // The start value is written by the call itself; no frame runs before the check below.
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);  // back at its start value
    h.RunFrames(5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    h.RunFrames(5);
    EXPECT_EQ(completedOn.size(), 2u);
    // With auto kill off, completing twice has not removed the tween, so the count reaches zero
    // only through this call.
    t.Kill();
    EXPECT_EQ(tween::ActiveCount(), 0);
}

// Waits for a tween and notes the frame it went on in.
struct Waiter : Behaviour {
    // Set by the test after AddComponent and before the first frame, because the routine reads it
    // when it begins to wait.
    Tween tween;
    // Stays at -1 until the wait is over.
    std::int64_t resumed = -1;
    void Start() override { StartRoutine(Wait()); }
    Routine Wait() {
        co_await tween.WaitForCompletion();
        resumed = Time::frameCount();
    }
};

TEST_F(UiTweenTest, ARoutineWaitsUntilTheTweenCompletes) {
    auto* w = Object::Create("Waiter")->AddComponent<Waiter>();
    w->tween = Value(1, 0.5);
    h.RunFrames(30);
    ASSERT_EQ(completedOn.size(), 1u);
    EXPECT_EQ(w->resumed, completedOn[0] + 1);  // routines run before the tweens in a frame

    // A killed tween ends the wait too.
    auto* k = Object::Create("Waiter2")->AddComponent<Waiter>();
    // Ten seconds is far more than the frames run here, so only the kill can end the wait.
    k->tween = Value(1, 10);
    // Gives the routine time to start and be waiting before the kill.
    h.RunFrames(3);
    k->tween.Kill();
    h.RunFrames(2);
    EXPECT_GT(k->resumed, 0);
}

TEST_F(UiTweenTest, ATweenOfADestroyedTargetEndsQuietly) {
    Canvas* canvas = CreateCanvas("Canvas");
    Image* bar = CreateImage("Bar", canvas->object());
    bool called = false;
    // Both callbacks set the same flag, so either one running after the target is gone fails the
    // test.
    Tween t =
        tween::Fill(bar, 0, 1.0).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    Tween s = tween::Scale(bar->object(), 2, 1.0);
    h.RunFrames(2);
    Destroy(bar->object());
    h.RunFrames(1);  // destroyed at the end of the frame, after the tweens ran
    s.Complete();    // must not write to the freed object
    t.Kill(true);
    h.RunFrames(30);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(UiTweenTest, TargetTweensMoveTheirElements) {
    Canvas* canvas = CreateCanvas("Canvas");
    Image* img = CreateImage("Img", canvas->object(), {0, 0, 0, 1});
    tween::Tint(img, {1, 1, 1, 1}, 0.5).SetEase(Ease::Linear);
    tween::Scale(img->object(), Vec3{3, 3, 1}, 0.5).SetEase(Ease::Linear);
    tween::AnchorPosY(RectOf(img->object()), 100, 0.5).SetEase(Ease::Linear);
    // Half of each tween: red from 0 to 1 is at 0.5, the scale from 1 to 3 at 2, the position from
    // 0 to 100 at 50.
    h.RunFrames(5);
    EXPECT_FLOAT_EQ(img->color.r, 0.5f);
    EXPECT_FLOAT_EQ(img->object()->transform.localScale.x, 2);
    EXPECT_FLOAT_EQ(RectOf(img->object())->anchoredPosition().y, 50);
}

TEST_F(UiTweenTest, TextScrambleRevealsTheTargetFromTheLeft) {
    Canvas* canvas = CreateCanvas("Canvas");
    Label* title = CreateLabel("Title", canvas->object(), "Hints (3 left)");
    tween::Text(title, "NO HINTS", 1.0, false, ScrambleMode::Custom, "XYZ").SetEase(Ease::Linear);
    h.RunFrames(10);
    // At half time the text already has the target's 8 characters, not the 14 it began with: four
    // revealed and four scrambled.
    ASSERT_EQ(title->text.size(), 8u);
    EXPECT_EQ(title->text.substr(0, 4), "NO H");
    // The target's remaining letters, INTS, share none with XYZ, so a tail revealed too early
    // would be caught.
    for (char c : title->text.substr(4))
        EXPECT_NE(std::string("XYZ").find(c), std::string::npos) << title->text;
    h.RunFrames(10);
    EXPECT_EQ(title->text, "NO HINTS");

    // Without scrambling the rest of the old text shows; a zero duration is at once.
    title->text = "abcdefgh";
    tween::Text(title, "ABCD", 1.0, false).SetEase(Ease::Linear);
    // Half of the four new characters replace the first two old ones; the old text beyond the new
    // length is still there.
    h.RunFrames(10);
    EXPECT_EQ(title->text, "ABcdefgh");
    tween::Text(title, "Done", 0);
    h.RunFrames(1);
    EXPECT_EQ(title->text, "Done");
}

}  // namespace
