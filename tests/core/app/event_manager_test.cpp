/*
 * Checks the event bus, which calls registered callbacks by event name. A listener is filed under
 * an event and a key made of an object address and a label, and the same key takes it out again.
 * The static calls look up an EventManager component in the scene, so the fixture creates one
 * before each test, and the table of listeners goes when that component is destroyed. The tests
 * count calls and look at their order, at changes made during a raise, and at running with no bus.
 */
#include "core/app/event_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Key = EventManager::ListenerKey;

class EventBusTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Object::Create("bus")->AddComponent<EventManager>(); }

    // Registers a callback that adds to the given counter. It holds the counter by reference, so
    // the counter must still exist at each raise; the fixture's a and b do. The result is false
    // when no bus is found.
    bool Start(const Key& key, int& counter) {
        return EventManager::StartListening("REDRAWGRID", key, [&counter] { ++counter; });
    }

    engine::testing::Harness h;
    int a = 0, b = 0;
    // Both keys carry the same object address, so the label alone has to tell them apart.
    const Key keyA{this, "A"}, keyB{this, "B"};
};

// TriggerOther raises LEVELCLOSE, which none of the listeners started by these steps hears.
enum class Op { StartA, StartB, StopA, StopB, Reset, Trigger, TriggerOther };

// One scenario: its steps run in order on a new bus, then the two counters are compared with
// callsA and callsB.
struct BusCase {
    const char* what;
    std::vector<Op> steps;
    int callsA, callsB;
};

TEST_F(EventBusTest, StartStopResetAndTrigger) {
    // Starting does not drop duplicates: two StartA and one raise give a = 2, while a single StopA
    // removes both copies. Stopping before each start therefore leaves one copy however often the
    // pair is repeated.
    const BusCase cases[] = {
        {"one listener, one raise", {Op::StartA, Op::Trigger}, 1, 0},
        {"added twice is called twice", {Op::StartA, Op::StartA, Op::Trigger}, 2, 0},
        {"stop removes every copy", {Op::StartA, Op::StartA, Op::StopA, Op::Trigger}, 0, 0},
        {"stop then start, twice, is called once",
         {Op::StopA, Op::StartA, Op::StopA, Op::StartA, Op::Trigger},
         1,
         0},
        {"stop leaves other keys", {Op::StartA, Op::StartB, Op::StopB, Op::Trigger}, 1, 0},
        {"reset keeps both listeners", {Op::StartA, Op::StartB, Op::Reset, Op::Trigger}, 1, 1},
        {"reset of a new name, then start", {Op::Reset, Op::StartB, Op::Trigger}, 0, 1},
        {"another event's raise calls nobody", {Op::StartA, Op::TriggerOther}, 0, 0},
        {"a raise with no listeners", {Op::Trigger, Op::StopA}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh bus per case: a new scene object, found again by the lookup.
        engine::Destroy(EventManager::instance()->object());
        // The frame lets the destruction finish before the next bus is created, so the lookup
        // cannot land on the old one.
        h.RunFrames(1);
        engine::Object::Create("bus")->AddComponent<EventManager>();
        // The counters are fixture members shared by the cases, so calls from the case before must
        // be wiped.
        a = b = 0;
        for (Op op : c.steps) {
            switch (op) {
                case Op::StartA:
                    ASSERT_TRUE(Start(keyA, a));
                    break;
                case Op::StartB:
                    ASSERT_TRUE(Start(keyB, b));
                    break;
                case Op::StopA:
                    EventManager::StopListening("REDRAWGRID", keyA);
                    break;
                case Op::StopB:
                    EventManager::StopListening("REDRAWGRID", keyB);
                    break;
                case Op::Reset:
                    // A reset also succeeds for a name that has no listeners yet; one case begins
                    // with it.
                    ASSERT_TRUE(EventManager::ResetListening("REDRAWGRID"));
                    break;
                case Op::Trigger:
                    // The result tells that a bus was there, not that somebody listened: it must
                    // be true in the case with no listeners too.
                    ASSERT_TRUE(EventManager::TriggerEvent("REDRAWGRID", 0));
                    break;
                case Op::TriggerOther:
                    EventManager::TriggerEvent("LEVELCLOSE");
                    break;
            }
        }
        EXPECT_EQ(a, c.callsA);
        EXPECT_EQ(b, c.callsB);
    }
}

TEST_F(EventBusTest, ListenersRunInOrderBeforeTheRaiseReturns) {
    std::vector<std::string> calls;
    // The name is copied into each callback, as the loop variable is gone by the time of the
    // raise.
    for (const char* name : {"first", "second", "third"})
        EventManager::StartListening("TRACKERFOUND", {this, name},
                                     [&calls, name] { calls.push_back(name); });
    EventManager::TriggerEvent("TRACKERFOUND");
    // No frame runs between the raise and this check, so the calls must have been made inside
    // TriggerEvent, in the order of registration.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(EventBusTest, ListenerStoppedDuringARaiseIsNotCalledLater) {
    // This listener is registered first and so runs first. It removes keyB in the middle of the
    // raise, and the bus must notice that before it gets to keyB's turn.
    EventManager::StartListening("LEVELCLOSE", keyA, [&] {
        ++a;
        EventManager::StopListening("LEVELCLOSE", keyB);
    });
    Start(keyB, b);  // another event: must stay
    EventManager::StartListening("LEVELCLOSE", keyB, [&] { ++b; });
    EventManager::TriggerEvent("LEVELCLOSE");
    EventManager::TriggerEvent("REDRAWGRID");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);  // only from REDRAWGRID
}

// A receiver with two methods of the same signature, so only the method itself can distinguish
// them.
struct Screen {
    int redraws = 0, closes = 0;
    void Redraw() { ++redraws; }
    void Close() { ++closes; }
};

TEST_F(EventBusTest, MemberFunctionsAreKnownByObjectAndMethod) {
    Screen one, two;
    EventManager::StartListening("ORIENTCHANGE", &one, &Screen::Redraw);
    EventManager::StartListening("ORIENTCHANGE", &one, &Screen::Redraw);
    EventManager::StartListening("ORIENTCHANGE", &one, &Screen::Close);
    EventManager::StartListening("ORIENTCHANGE", &two, &Screen::Redraw);
    EventManager::TriggerEvent("ORIENTCHANGE");
    EXPECT_EQ(one.redraws, 2);
    EXPECT_EQ(one.closes, 1);
    EXPECT_EQ(two.redraws, 1);

    // Every copy of one's Redraw goes; its Close and two's Redraw stay.
    EventManager::StopListening("ORIENTCHANGE", &one, &Screen::Redraw);
    EventManager::TriggerEvent("ORIENTCHANGE");
    // The second raise takes closes from 1 to 2 and two's redraws from 1 to 2, while one's redraws
    // stay at 2.
    EXPECT_EQ(one.redraws, 2);
    EXPECT_EQ(one.closes, 2);
    EXPECT_EQ(two.redraws, 2);
}

TEST_F(EventBusTest, RaiseOfAnUnheardEventLogsNothing) {
    // The lookup is done before the capture starts, so whatever it may log is not counted.
    EventManager::instance();
    engine::testing::LogCapture warnings;
    EXPECT_TRUE(EventManager::TriggerEvent("PROGRESSBAREVENT"));
    EXPECT_EQ(warnings.CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST_F(EventBusTest, ADestroyedBusIsReplacedByTheNextScenesBus) {
    Start(keyA, a);
    engine::Destroy(EventManager::instance()->object());
    h.RunFrames(1);
    engine::Object::Create("bus2")->AddComponent<EventManager>();
    EXPECT_TRUE(EventManager::TriggerEvent("REDRAWGRID"));
    EXPECT_EQ(a, 0);  // the old table went with the old bus
    // Listeners have to register again with the new bus; nothing is carried over from the old one.
    Start(keyA, a);
    EventManager::TriggerEvent("REDRAWGRID");
    EXPECT_EQ(a, 1);
}

// Uses no fixture, because EventBusTest would create the bus that has to be absent here.
TEST(EventBusWithoutBus, CallersFailQuietlyWithAWarning) {
    engine::testing::Harness h;
    int calls = 0;
    {
        engine::testing::LogCapture warnings;
        EventManager::StopListening("LEVELCLOSE", {nullptr, "x"});  // no lookup: quiet
        EXPECT_EQ(warnings.CountAtLeast(engine::LogLevel::Warning), 0);
    }
    engine::testing::LogCapture warnings;
    EXPECT_EQ(EventManager::instance(), nullptr);
    EXPECT_FALSE(EventManager::StartListening("LEVELCLOSE", {nullptr, "x"}, [&] { ++calls; }));
    EXPECT_FALSE(EventManager::ResetListening("LEVELCLOSE"));
    EXPECT_FALSE(EventManager::TriggerEvent("LEVELCLOSE"));
    // The four calls made since this capture began, starting with instance(), account for the four
    // warnings.
    EXPECT_EQ(warnings.CountAtLeast(engine::LogLevel::Warning), 4);
    EXPECT_EQ(calls, 0);

    // A bus added later is found by the next call.
    engine::Object::Create("bus")->AddComponent<EventManager>();
    EXPECT_TRUE(EventManager::StartListening("LEVELCLOSE", {nullptr, "x"}, [&] { ++calls; }));
    EventManager::TriggerEvent("LEVELCLOSE");
    // The refused registration was not kept for later, so the raise reaches only the second one.
    EXPECT_EQ(calls, 1);
}

}  // namespace
