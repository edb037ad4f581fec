/*
 * Runs coroutines on a stepped engine and checks on which frame each resumes, in what order, and
 * when its coroutine frame is destroyed. StartRoutine runs a routine at once up to its first wait;
 * after that, the frames run by the harness resume it. The routines note their progress in vectors
 * and counters that the tests compare after a fixed number of frames. Ending the owner, the
 * behaviour or the scene must end the routine too, and locals with counting destructors show when
 * that happens.
 */
#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Behaviour;
using engine::Object;
using engine::Routine;
using engine::Time;
using engine::testing::Harness;

// Records the frames on which its routines got to each point.
struct Recorder : Behaviour {
    std::vector<std::int64_t> frames;
    std::vector<std::string> log;
    bool flag = false;
    int* destroyedLocals = nullptr;

    // The flag is looked at only between waits, so setting it ends the loop when the current 0.1 s
    // wait is over, not at once. The frame is noted after each wait, including the last.
    Routine PollWithTimeout(double timeout) {
        const double start = Time::time();
        while (!flag && Time::time() - start < timeout) {
            co_await engine::Seconds(0.1);
            frames.push_back(Time::frameCount());
        }
        log.push_back(flag ? "flag" : "timeout");
    }
    Routine Child(std::string name) {
        log.push_back(name + " begins");
        co_await engine::NextFrame();
        log.push_back(name + " ends");
    }
    Routine Parent() {
        log.push_back("parent begins");
        co_await Child("a");
        co_await Child("b");
        log.push_back("parent ends");
    }
    // Lives in the coroutine frame of Forever, which never returns, so its destructor runs only
    // when that frame is destroyed from outside. A null counter is allowed for tests that do not
    // count.
    struct Guard {
        int* counter;
        ~Guard() {
            if (counter)
                ++*counter;
        }
    };
    Routine Forever() {
        Guard g{destroyedLocals};
        while (true) {
            co_await engine::NextFrame();
            frames.push_back(Time::frameCount());
        }
    }
};

Recorder* MakeRecorder() {
    return Object::Create("rec")->AddComponent<Recorder>();
}

TEST(RoutineTest, SecondsLoopWithTimeoutEndsOnTheRightFrame) {
    // 60 frames per second: 0.1 s is 6 frames of 16667 us, and 0.5 s ends after 5 waits.
    Harness h;
    auto* r = MakeRecorder();
    h.RunFrames(1);
    const auto startFrame = Time::frameCount();
    r->StartRoutine(r->PollWithTimeout(0.5));
    h.RunFrames(40);
    ASSERT_EQ(r->log, std::vector<std::string>{"timeout"});
    ASSERT_EQ(r->frames.size(), 5u);
    // The waits end 6, 12, 18, 24 and 30 frames after the start. Thirty frames of 16667 us make
    // 0.50001 s, just past the timeout, so no sixth wait begins.
    for (std::size_t i = 0; i < r->frames.size(); ++i)
        EXPECT_EQ(r->frames[i], startFrame + 6 * static_cast<std::int64_t>(i + 1)) << i;
}

TEST(RoutineTest, FlagEndsThePollOnTheNextWait) {
    Harness h;
    auto* r = MakeRecorder();
    r->StartRoutine(r->PollWithTimeout(5.0));
    // After 13 frames two waits have ended, at 6 and 12. The third ends at 18, within the next 6
    // frames, and only then is the flag seen, which gives three entries.
    h.RunFrames(13);
    r->flag = true;
    h.RunFrames(6);
    EXPECT_EQ(r->log, std::vector<std::string>{"flag"});
    EXPECT_EQ(r->frames.size(), 3u);
}

TEST(RoutineTest, WaitKindsResumeWhenDue) {
    struct Case {
        const char* name;
        std::function<engine::WaitAwaiter()> wait;
        int framesToResume;
    };
    bool gate = false;
    // Times round up to whole frames: 0.05 s is 3 frames of 16667 us, and a wait of zero still
    // takes one frame. The gate opens just before the tenth frame, so "until" resumes on that one.
    const Case cases[] = {
        {"next frame", [] { return engine::NextFrame(); }, 1},
        {"zero seconds", [] { return engine::Seconds(0); }, 1},
        {"one second", [] { return engine::Seconds(1.0); }, 60},
        {"real seconds", [] { return engine::RealSeconds(0.05); }, 3},
        {"until", [&] { return engine::Until([&] { return gate; }); }, 10},
    };
    for (const auto& c : cases) {
        Harness h;
        gate = false;
        auto* r = MakeRecorder();
        // The recorder and the wait are parameters because a coroutine copies its parameters into
        // its own frame, whereas captures stay in the lambda object.
        auto routine = [](Recorder* self, std::function<engine::WaitAwaiter()> w) -> Routine {
            co_await w();
            self->frames.push_back(Time::frameCount());
        };
        const auto start = Time::frameCount();
        r->StartRoutine(routine(r, c.wait));
        // The limit of 100 frames makes a wait that never resumes fail the size check instead of
        // looping forever.
        for (int i = 1; i <= 100 && r->frames.empty(); ++i) {
            if (i == 10)
                gate = true;
            h.RunFrames(1);
        }
        ASSERT_EQ(r->frames.size(), 1u) << c.name;
        EXPECT_EQ(r->frames[0] - start, c.framesToResume) << c.name;
    }
}

TEST(RoutineTest, TimeScaleSlowsGameTimeButNotRealTime) {
    Harness h;
    Time::SetTimeScale(0.5);
    auto* r = MakeRecorder();
    auto wait = [](Recorder* self, bool real) -> Routine {
        if (real)
            co_await engine::RealSeconds(0.5);
        else
            co_await engine::Seconds(0.5);
        self->log.push_back(real ? "real" : "game");
    };
    r->StartRoutine(wait(r, false));
    r->StartRoutine(wait(r, true));
    // At half speed 0.5 s of game time needs 60 frames, while 0.5 s of real time needs 30. After
    // 31 frames only the real wait is over, although it was started second; after 61 both are.
    h.RunFrames(31);
    EXPECT_EQ(r->log, std::vector<std::string>{"real"});
    h.RunFrames(30);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real", "game"}));
    Time::SetTimeScale(1.0);
}

TEST(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    Harness h;
    auto* r = MakeRecorder();
    r->StartRoutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent begins", "a begins"}));
    h.RunFrames(1);
    // The parent goes on in the same frame in which "a" ends, so "b" begins without a frame in
    // between. Two children with one wait each therefore take two frames in all.
    EXPECT_EQ(r->log.back(), "b begins");
    h.RunFrames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent begins", "a begins", "a ends", "b begins",
                                                "b ends", "parent ends"}));
}

TEST(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    Harness h;
    auto* r = MakeRecorder();
    auto handle = r->StartRoutine(r->PollWithTimeout(0.3));
    auto waiter = [](Recorder* self, engine::RoutineHandle other) -> Routine {
        co_await other;
        self->log.push_back("after");
    };
    r->StartRoutine(waiter(r, handle));
    // The polling ends after three waits, 18 frames, so 30 leave room for the waiter to be resumed
    // after it.
    h.RunFrames(30);
    EXPECT_EQ(r->log, (std::vector<std::string>{"timeout", "after"}));
    EXPECT_TRUE(handle.done());
}

TEST(RoutineTest, StopsWhenItsOwnerIsDestroyed) {
    Harness h;
    int destroyedLocals = 0;
    auto* r = MakeRecorder();
    r->destroyedLocals = &destroyedLocals;
    auto handle = r->StartRoutine(r->Forever());
    h.RunFrames(3);
    engine::Destroy(r->object());
    // Destroy only marks the object; the coroutine frame and its locals go when the engine
    // finishes a frame.
    EXPECT_EQ(destroyedLocals, 0);
    h.RunFrames(1);  // the routine still runs in the frame of the destroy
    EXPECT_EQ(destroyedLocals, 1);
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(h.engine().Step(), true);
}

TEST(RoutineTest, StopsWhenOnlyItsBehaviourIsDestroyed) {
    Harness h;
    int destroyedLocals = 0;
    auto* r = MakeRecorder();
    r->destroyedLocals = &destroyedLocals;
    auto* other = r->object()->AddComponent<Recorder>();
    auto mine = r->StartRoutine(r->Forever());
    auto theirs = other->StartRoutine(other->Forever());
    h.RunFrames(2);
    // The cast picks the destruction of a single component, so the object and its other behaviour
    // stay.
    engine::Destroy(static_cast<engine::Component*>(r));
    h.RunFrames(2);
    EXPECT_TRUE(mine.done());
    EXPECT_EQ(destroyedLocals, 1);
    EXPECT_FALSE(theirs.done());  // the object and its other behaviour go on
    // Two frames before the destroy and two after. Had the whole object gone, the count would have
    // stopped at three.
    EXPECT_EQ(other->frames.size(), 4u);
}

TEST(RoutineTest, StopsWhenItsSceneIsUnloaded) {
    Harness h;
    int destroyedLocals = 0;
    h.Register("A", [&](engine::Scene& s) {
        auto* r = s.CreateObject("rec")->AddComponent<Recorder>();
        r->destroyedLocals = &destroyedLocals;
        r->StartRoutine(r->Forever());
    });
    h.Register("B", [](engine::Scene&) {});
    h.LoadScene("A");
    h.RunFrames(2);
    EXPECT_EQ(destroyedLocals, 0);
    h.LoadScene("B");
    // No frame is run after the load, so the unloading itself must have destroyed the routine.
    EXPECT_EQ(destroyedLocals, 1);
    EXPECT_EQ(h.engine().Step(), true);
}

TEST(RoutineTest, StopRoutineFromInsideItselfIsSafe) {
    Harness h;
    auto* r = MakeRecorder();
    engine::RoutineHandle self;
    auto stopper = [](Recorder* rec, engine::RoutineHandle* me) -> Routine {
        // This wait has to come before the handle is used: the routine starts running inside
        // StartRoutine, and the caller's handle is assigned only once that returns.
        co_await engine::NextFrame();
        rec->StopRoutine(*me);
        rec->log.push_back("still running until the next wait");
        co_await engine::NextFrame();
        rec->log.push_back("never");
    };
    self = r->StartRoutine(stopper(r, &self));
    h.RunFrames(3);
    EXPECT_EQ(r->log, std::vector<std::string>{"still running until the next wait"});
}

// Something a routine works on that is not its behaviour (a loader, a download). It says
// when it goes, and whether the routine's frame went before it.
struct Job {
    std::vector<std::string>* events;
    int* steps;
    ~Job() { events->push_back("job gone"); }
    // A local of this type in the coroutine records when the frame is destroyed, to be compared
    // with the job's own end.
    struct FrameEnd {
        std::vector<std::string>* events;
        ~FrameEnd() { events->push_back("frame gone"); }
    };
    // The coroutine frame holds only a bare `this`, so the job has to outlive the frame. The
    // keep-alive passed to StartRoutine ensures that.
    Routine Work(int frames) {
        FrameEnd end{events};
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame();
            ++*steps;  // `this` is used after every wait
        }
    }
};

TEST(RoutineTest, AKeepAliveLivesUntilTheRoutinesFrameIsGone) {
    struct Case {
        const char* what;
        std::function<void(Harness&, Recorder*, const engine::RoutineHandle&)> end;
        int steps;  // the job's steps when it went
    };
    // Each case begins after one frame, with one step done. Running on adds the two that remain,
    // stopping adds none, and destroying the behaviour adds one, from the frame of the destroy.
    const Case cases[] = {
        {"it ends", [](Harness& h, Recorder*, const auto&) { h.RunFrames(3); }, 3},
        {"it is stopped",
         [](Harness& h, Recorder* r, const auto& handle) {
             r->StopRoutine(handle);
             h.RunFrames(1);
         },
         1},
        {"its behaviour is destroyed",
         [](Harness& h, Recorder* r, const auto&) {
             engine::Destroy(r->object());
             h.RunFrames(1);  // the routine still runs in the frame of the destroy
         },
         2},
    };
    for (const auto& c : cases) {
        Harness h;
        auto* r = MakeRecorder();
        std::vector<std::string> events;
        int steps = 0;
        std::shared_ptr<Job> job(new Job{&events, &steps});
        // Observes the job without holding it, so expiry shows that the last owner has let go.
        std::weak_ptr<Job> watch = job;
        auto handle = r->StartRoutine(job->Work(3), job);
        job.reset();  // the starter lets go at once
        h.RunFrames(1);
        EXPECT_FALSE(watch.expired()) << c.what;
        EXPECT_EQ(steps, 1) << c.what;
        c.end(h, r, handle);
        h.RunFrames(1);
        EXPECT_TRUE(watch.expired()) << c.what;
        EXPECT_TRUE(handle.done()) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
        // The opposite order would mean that the coroutine's locals were destroyed while the job
        // they belong to was already gone.
        EXPECT_EQ(events, (std::vector<std::string>{"frame gone", "job gone"})) << c.what;
    }
}

// Routines of destroyed behaviours leave the list at once; the others go on in the order they
// were started, also after the list has closed its gaps, and a routine that destroys another
// object sees that object's routines run on to the end of the frame.
TEST(RoutineTest, DestroyedOwnersLeaveTheOthersRunningInOrder) {
    Harness h;
    std::vector<std::string> log;
    struct Ticking : Behaviour {
        std::vector<std::string>* log = nullptr;
        std::string id;
        Object* victim = nullptr;
        // Counts this routine's own resumes, which start at 1, so the default of -1 matches none
        // of them.
        int destroyOnFrame = -1;
        Routine Run() {
            for (int frame = 1;; ++frame) {
                co_await engine::NextFrame();
                log->push_back(id);
                if (frame == destroyOnFrame)
                    engine::Destroy(victim);
            }
        }
    };
    std::vector<Ticking*> t;
    for (int i = 0; i < 5; ++i) {
        auto* b = Object::Create("t" + std::to_string(i))->AddComponent<Ticking>();
        b->log = &log;
        b->id = std::to_string(i);
        b->StartRoutine(b->Run());
        t.push_back(b);
    }
    auto& scheduler = engine::World::Get().routines;
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    t[0]->victim = t[2]->object();  // a routine destroys an object whose routine comes later
    // One resume is already behind it, so the second comes in the next frame run, together with
    // the destroy of t[1] from outside.
    t[0]->destroyOnFrame = 2;
    engine::Destroy(t[1]->object());
    log.clear();
    h.RunFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"0", "1", "2", "3", "4"}));  // the frame of the destroys
    // Five routines less the one destroyed from outside and the one destroyed by another routine,
    // already in the same frame.
    EXPECT_EQ(scheduler.Count(), 3u);
    log.clear();
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "3", "4"}));
    engine::Destroy(t[3]->object());  // its place moved when the gaps closed
    h.RunFrames(1);
    log.clear();
    auto* late = Object::Create("late")->AddComponent<Ticking>();
    late->log = &log;
    late->id = "late";
    late->StartRoutine(late->Run());
    h.RunFrames(1);
    // A new routine joins at the end of the shortened list, so it runs after the older ones.
    EXPECT_EQ(log, (std::vector<std::string>{"0", "4", "late"}));
    EXPECT_EQ(scheduler.Count(), 3u);
}

TEST(HarnessTest, AStoppedGameClockEndsARunInsteadOfHanging) {
    Harness h;
    Time::SetTimeScale(0);
    // At scale 0 game time stands still and a run measured in game time could never reach its end,
    // so both calls must give up and return false. The same harness has to work again once the
    // clock moves.
    EXPECT_FALSE(h.RunFor(1.0));
    EXPECT_FALSE(h.RunUntil([] { return false; }, 1.0));
    Time::SetTimeScale(1);
    EXPECT_TRUE(h.RunFor(0.5));
}

}  // namespace
