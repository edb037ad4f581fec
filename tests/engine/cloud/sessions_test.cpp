// Sessions end: after their lifetime without use (each use starts it again), and on a
// password or e-mail change for every device but the one that made it. The lifetime comes
// from the configuration. Times are moved on the settable clock.
#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/testing/cloud_test_support.h"
#include "engine/core/clock.h"

namespace cloud_test {
namespace {

using nlohmann::json;
using std::chrono::hours;
namespace errc = engine::cloud::errc;

// Puts the clock back on the system's at the end of a test.
struct VirtualClock {
    VirtualClock() {
        // A fixed date makes the results independent of the day the tests run. From here time
        // moves only when a test shifts it.
        engine::Clock::SetVirtual(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1});
    }
    ~VirtualClock() { engine::Clock::UseSystem(); }
    void Pass(hours h) { engine::Clock::Shift(h); }
};

class SessionsTest : public CloudTest {
  protected:
    void SetUpBackend(engine::cloud::Backend& backend) override {
        // Returns the user id that the backend itself worked out for the call, so an answer shows
        // whom the session stands for and not merely that the call got through.
        backend.Register("WhoAmI", [](const engine::cloud::CallContext& c, const json&) {
            return json{{"uid", c.uid}};
        });
    }
    // "ok" when the client's session still identifies it.
    static std::string Check(engine::cloud::Client& c) {
        TaskPtr task = Run(c.functions().Call("WhoAmI", json::object()));
        if (!task->Ok()) {
            return task->ErrorCode();
        }
        return task->Reply()["uid"] == "" ? "anonymous" : "ok";
    }

    // The fixture is constructed before SetUp runs, so the virtual time is already in place when
    // the backend starts, and sessions are dated by it from the beginning.
    VirtualClock clock;
};

TEST_P(SessionsTest, ASessionEndsAfterItsLifetimeWithoutUse) {
    Ok(client->auth().CreateUserWithEmail("idle@example.test", "secret-1"));
    // The default is cut to whole hours, so that the test can step to one hour before and one hour
    // past the end.
    const hours lifetime =
        std::chrono::duration_cast<hours>(engine::cloud::kDefaultSessionLifetime);
    for (int i = 0; i < 3; ++i) {
        // Three steps of an hour less than the lifetime add up to well over one lifetime, so the
        // session survives only if each Check starts the time again.
        clock.Pass(lifetime - hours(1));
        EXPECT_EQ(Check(*client), "ok") << "a session in use lives on, use " << i;
    }
    clock.Pass(lifetime + hours(1));
    EXPECT_EQ(Check(*client), errc::kUnauthenticated);
    // The refused call before this one must not count as a use that brings the session back. Only
    // a new sign-in does that.
    EXPECT_EQ(Check(*client), errc::kUnauthenticated) << "and stays ended";
    Ok(client->auth().SignInWithEmail("idle@example.test", "secret-1"));
    EXPECT_EQ(Check(*client), "ok");
}

TEST_P(SessionsTest, AChangeOfPasswordOrAddressEndsTheOtherSessions) {
    struct Case {
        const char* what;
        std::function<TaskPtr(engine::cloud::Client&)> change;
        const char* password_after;
    };
    const Case cases[] = {
        {"password", [](auto& c) { return c.auth().UpdatePassword("secret-2"); }, "secret-2"},
        {"e-mail", [](auto& c) { return c.auth().UpdateEmail("moved@example.test"); }, "secret-1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string email = "owner" + std::to_string(n++) + "@example.test";
        // Each client stands for a device with a session of its own: owner and thief share one
        // account, and other has a different account.
        auto owner = cloud->NewClient();
        Ok(owner->auth().CreateUserWithEmail(email, "secret-1"));
        auto thief = cloud->NewClient();
        Ok(thief->auth().SignInWithEmail(email, "secret-1"));
        auto other = cloud->NewClient();
        Ok(other->auth().CreateUserWithEmail("bystander" + email, "secret-1"));

        // The change is made from the owner's session. That one must go on working without a new
        // sign-in, while the thief's, opened with the same valid password, ends.
        Ok(c.change(*owner));
        EXPECT_EQ(Check(*owner), "ok") << c.what << ": the device that changed it stays";
        EXPECT_EQ(Check(*thief), errc::kUnauthenticated) << c.what;
        EXPECT_EQ(Check(*other), "ok") << c.what << ": other accounts are untouched";
        Ok(owner->auth().UpdateEmail(email + ".test"));  // frees the address for the next case
    }
}

TEST_P(SessionsTest, RemovingASignInMethodEndsTheOtherSessions) {
    engine::cloud::GoogleIdentity google{"id-token-1", "subject-1", "owner@example.test", "Owner",
                                         ""};
    // Gives the backend this identity in advance, so that the token used for linking below is
    // accepted without asking Google.
    cloud->backend().TrustGoogleIdentity(google);
    auto owner = cloud->NewClient();
    Ok(owner->auth().CreateUserWithEmail("owner@example.test", "secret-1"));
    // The second sign-in method is linked before the password is removed, so the account still has
    // a way in afterwards.
    Ok(owner->auth().LinkWithCredential(engine::cloud::Credential::Google(google.id_token)));
    auto thief = cloud->NewClient();
    Ok(thief->auth().SignInWithEmail("owner@example.test", "secret-1"));
    // Shows that the session works before the removal, so the refusal afterwards is due to Unlink
    // and not to a sign-in that never succeeded.
    ASSERT_EQ(Check(*thief), "ok");

    Ok(owner->auth().Unlink(engine::cloud::kPasswordProvider));
    EXPECT_EQ(Check(*owner), "ok") << "the device that removed it stays";
    EXPECT_EQ(Check(*thief), errc::kUnauthenticated) << "a session the password opened ends";
    // The account still exists but has no password any more, so the answer is a wrong password and
    // not an unknown user.
    EXPECT_EQ(Code(thief->auth().SignInWithEmail("owner@example.test", "secret-1")),
              errc::kWrongPassword);
}

TEST(SessionLifetimeConfigTest, TakesDaysAboveZero) {
    engine::cloud::BackendOptions options;
    std::string error;
    ASSERT_TRUE(options.Apply({{"SessionLifetimeDays", 0.5}}, &error)) << error;
    // Fractions of a day are accepted: 0.5 days is 12 hours.
    EXPECT_EQ(options.session_lifetime, hours(12));
    // Refused are zero, a negative number, a number written as a string, and a number of days far
    // too large.
    for (const json& bad : {json(0), json(-1), json("30"), json(1e9)}) {
        // New options for each value, so an earlier round cannot influence the next.
        engine::cloud::BackendOptions o;
        EXPECT_FALSE(o.Apply({{"SessionLifetimeDays", bad}}, &error)) << bad.dump();
    }
}

TEST_P(SessionsTest, TheConfiguredLifetimeHolds) {
    engine::cloud::BackendOptions options;
    // This test opens a backend of its own beside the fixture's, so it needs a separate file in
    // the same folder.
    options.database = folder.path() / "short.sqlite";
    options.password_cost = engine::cloud::PasswordCost::Minimum;
    options.session_lifetime = hours(2);
    std::string error;
    auto backend = engine::cloud::Backend::Open(options, &error);
    ASSERT_TRUE(backend) << error;
    // The fields are the route, the body, the session token and the client address. There is no
    // token yet; the anonymous sign-in returns one in its result.
    auto reply = backend->Handle({"auth/signInAnonymously", json::object(), "", ""});
    const std::string token = reply.body["result"]["token"];
    // With a lifetime of two hours, the call after one hour succeeds and starts the time again.
    // The three hours that follow are more than the lifetime, so the next call gets 401.
    clock.Pass(hours(1));
    EXPECT_EQ(backend->Handle({"auth/getUser", json::object(), token, ""}).status, 200);
    clock.Pass(hours(3));
    EXPECT_EQ(backend->Handle({"auth/getUser", json::object(), token, ""}).status, 401);
}

CLOUD_OVER_BOTH_TRANSPORTS(SessionsTest);

}  // namespace
}  // namespace cloud_test
