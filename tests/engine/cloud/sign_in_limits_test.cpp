// Guessing passwords: failed sign-ins are limited per account and per client address with a
// wait that doubles after each further failure, while "UserNotFound" and "WrongPassword"
// stay distinct answers (the game creates its device account on the first). Times are moved
// on the settable clock.
#include "engine/cloud/attempt_limiter.h"
#include "engine/cloud/backend.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/testing/cloud_test_support.h"
#include "engine/core/clock.h"

namespace cloud_test {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::seconds;
namespace errc = engine::cloud::errc;

struct VirtualClock {
    // Waits are measured on this clock, so a test steps over them without sleeping, and slow
    // password hashing cannot use up a wait unnoticed.
    VirtualClock() {
        engine::Clock::SetVirtual(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1});
    }
    ~VirtualClock() { engine::Clock::UseSystem(); }
};

class SignInLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::cloud::BackendOptions options;
        options.database = folder.path() / "c.sqlite";
        options.postgres = engine::cloud::testing::TestPostgresDatabase();
        options.password_cost = engine::cloud::PasswordCost::Minimum;
        std::string error;
        backend = engine::cloud::Backend::Open(options, &error);
        ASSERT_TRUE(backend) << error;
        // Every test starts with this one account. The answer is not checked here, but a failed
        // creation would show later as an unknown user.
        Answer("auth/createUser", {{"email", "victim@example.test"}, {"password", "right-1"}});
    }
    // Sends a request straight to the backend without a session and reduces the reply to its error
    // code or "ok". The client address is a parameter because the limits are counted by address as
    // well as by account.
    std::string Answer(const std::string& route, const json& body,
                       const std::string& client = "192.0.2.1") {
        auto reply = backend->Handle({route, body, "", client});
        return reply.body.contains("error") ? reply.body["error"]["code"].get<std::string>()
                                            : std::string("ok");
    }
    std::string SignIn(const std::string& email, const std::string& password,
                       const std::string& client = "192.0.2.1") {
        return Answer("auth/signInWithPassword", {{"email", email}, {"password", password}},
                      client);
    }

    // The clock is declared first and so destroyed last: the backend is gone before the system
    // time comes back.
    VirtualClock clock;
    TempFolder folder;
    std::shared_ptr<engine::cloud::Backend> backend;
};

TEST_F(SignInLimitsTest, GuessesAtOneAccountMustWaitLongerAndLonger) {
    // An unknown address gets its own code, distinct from a wrong password, and counts against
    // nobody's account.
    EXPECT_EQ(SignIn("nobody@example.test", "x-1"), errc::kUserNotFound);
    EXPECT_EQ(SignIn("victim@example.test", "wrong-1"), errc::kWrongPassword);
    for (int i = 0; i < 4; ++i) {  // each from another address: the account's own limit
        EXPECT_EQ(SignIn("victim@example.test", "wrong-1", "198.51.100." + std::to_string(i)),
                  errc::kWrongPassword);
    }
    // Five failures have been counted against the account by now, one above and four in the loop.
    // This address has not been used before, so the refusal must come from the account's own
    // limit.
    EXPECT_EQ(SignIn("victim@example.test", "right-1", "203.0.113.9"), errc::kTooManyRequests)
        << "even the right password waits its turn";
    // Two seconds are enough for the first wait. The next attempt is let through, fails, and
    // begins a longer one.
    engine::Clock::Shift(seconds(2));
    EXPECT_EQ(SignIn("victim@example.test", "wrong-2"), errc::kWrongPassword);
    // One second into the second wait the right password is still refused. Two more seconds, three
    // in all, are enough.
    engine::Clock::Shift(seconds(1));
    EXPECT_EQ(SignIn("victim@example.test", "right-1"), errc::kTooManyRequests)
        << "the second wait is longer";
    engine::Clock::Shift(seconds(2));
    EXPECT_EQ(SignIn("victim@example.test", "right-1"), "ok");
    // No time passes between the success and this failure, so the answer is WrongPassword only
    // because the success cleared the earlier failures.
    EXPECT_EQ(SignIn("victim@example.test", "wrong-3"), errc::kWrongPassword)
        << "a success starts the count again";
}

TEST_F(SignInLimitsTest, OneAddressTryingManyAccountsIsHeldBackAlone) {
    // Stays -1 until the first refusal, whose index it then keeps and which also ends the loop. If
    // no refusal came, -1 fails the check below.
    int refused_at = -1;
    for (int i = 0; i < 40 && refused_at < 0; ++i) {
        // A different account name each time keeps every account at one failure, so only the count
        // for the address can reach its limit.
        std::string code =
            SignIn("guess" + std::to_string(i) + "@example.test", "x-1", "192.0.2.66");
        if (code == errc::kTooManyRequests) {
            refused_at = i;
        } else {
            EXPECT_EQ(code, errc::kUserNotFound) << i;
        }
    }
    // An address is allowed more failures than the five that close a single account, since several
    // people may share one.
    EXPECT_GT(refused_at, 5);
    EXPECT_LT(refused_at, 40);
    // The victim's account has no failures here, so it is the address that is held back, even with
    // the right password.
    EXPECT_EQ(SignIn("victim@example.test", "right-1", "192.0.2.66"), errc::kTooManyRequests);
    EXPECT_EQ(SignIn("victim@example.test", "right-1", "192.0.2.67"), "ok")
        << "another address signs in";
    EXPECT_EQ(Answer("auth/signInWithCredential",
                     {{"credential",
                       {{"providerId", "password"},
                        {"email", "victim@example.test"},
                        {"password", "right-1"}}}},
                     "192.0.2.66"),
              errc::kTooManyRequests)
        << "the credential route shares the limit";
}

TEST(AttemptLimiterTest, WaitsDoubleUpToTheCap) {
    VirtualClock clock;
    // Two attempts are free of a wait before them, the first wait is one second and the cap is
    // five. The waits after the attempts run 0, 1, 2, 4, then 5 where doubling would give 8, and 5
    // again.
    auto limiter = engine::cloud::AttemptLimiter::InMemory({2, seconds(1), seconds(5)});
    // The wait each attempt leaves before the next, once it is let through.
    const milliseconds expected[] = {milliseconds(0), seconds(1), seconds(2),
                                     seconds(4),      seconds(5), seconds(5)};
    for (milliseconds want : expected) {
        // Reserve returns zero when the attempt may go ahead, and counts it in the same call.
        // Otherwise it returns the time still to wait.
        ASSERT_EQ(limiter->Reserve("k"), milliseconds(0));
        // With no wait due, a second Reserve would be let through and counted, and shift all the
        // later values by one.
        if (want.count() > 0) {
            // The clock has not moved, so the whole wait is still left. If this refusal counted as
            // an attempt, the next expected value would come out too high.
            EXPECT_EQ(limiter->Reserve("k"), want) << "refused, and not counted";
            // Moves exactly to the end of the wait, which shows that an attempt at that very
            // moment is already allowed.
            engine::Clock::Shift(want);
        }
    }
    // Each key has its own count, so the six attempts on "k" do not delay another key.
    EXPECT_EQ(limiter->Reserve("other"), milliseconds(0));
    // Clear forgets the count as well as the wait still running, so the two attempts after it are
    // free again.
    limiter->Clear("k");
    EXPECT_EQ(limiter->Reserve("k"), milliseconds(0));
    // A refunded attempt gives back its place, and the wait it began.
    EXPECT_EQ(limiter->Reserve("k"), milliseconds(0));
    limiter->Refund("k");
    // No time has passed since the second attempt, so without the refund this call would return
    // the one-second wait that attempt began.
    EXPECT_EQ(limiter->Reserve("k"), milliseconds(0));
}

}  // namespace
}  // namespace cloud_test
