// The client's small parts: tasks that complete when polled, and the device's sign-in
// providers (Google, the games service, the social service) that tests and settings files
// feed.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/cloud/call_task.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/games_service_sign_in.h"
#include "engine/cloud/google_sign_in.h"
#include "engine/cloud/social_service.h"
#include "engine/cloud/testing/local_cloud.h"

namespace {

using engine::cloud::CallTask;
using engine::cloud::GamesServiceSignIn;
using engine::cloud::GoogleSignIn;
using engine::cloud::SocialService;
using engine::cloud::WireReply;
using nlohmann::json;
namespace errc = engine::cloud::errc;

// Exercises the client parts on their own, with no backend behind them: each call hands back a
// task, and the tests read its reply or error code straight away. The sign-in providers keep state
// between calls, namely the identities they were fed, the one chosen and a switch for the next
// answer, so the order of calls inside a test matters. Identities come either from a JSON file
// written to a temporary folder or from code. The task tests at the top cover the object that the
// providers return.
TEST(CallTaskTest, APendingTaskCompletesWhenPolledAndRunsItsHooksOnce) {
    bool arrived = false;
    int polls = 0;
    // An empty optional means "not yet", and a reply ends the task. The lambda holds references to
    // the locals above, so they have to outlive the task's polling.
    auto task = CallTask::Pending([&]() -> std::optional<WireReply> {
        ++polls;
        if (!arrived) {
            return std::nullopt;
        }
        return engine::cloud::ResultReply({{"v", 1}});
    });
    int hooks = 0;
    // The hook receives the task itself and may edit the reply: {"v": 1} becomes {"v": 1, "seen":
    // true} for whoever reads it later.
    task->OnDone([&](CallTask& t) {
        ++hooks;
        t.MutableReply()["seen"] = true;
    });
    EXPECT_FALSE(task->IsDone());
    EXPECT_FALSE(task->Ok());
    arrived = true;
    EXPECT_TRUE(task->IsDone());
    EXPECT_TRUE(task->IsDone());
    // One poll found nothing and one found the reply; the repeated IsDone adds no third.
    EXPECT_EQ(polls, 2) << "no polling once done";
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(task->Reply(), (json{{"v", 1}, {"seen", true}}));
    int late = 0;
    task->OnDone([&](CallTask&) { ++late; });
    EXPECT_EQ(late, 1) << "a hook added after the end runs at once";
}

TEST(CallTaskTest, AnswersThatAreNotTheBackendsAreUnavailable) {
    // The status is 200 every time, so the body alone decides: null, a list, a result that is not
    // a map, and a map with neither "result" nor "error".
    for (json body : {json(nullptr), json::array(), json{{"result", 3}}, json{{"other", 1}}}) {
        auto task = CallTask::Finished(WireReply{200, body});
        EXPECT_EQ(task->ErrorCode(), errc::kUnavailable) << body.dump();
    }
    // Here "error" is present but its code is a number, not text. That gives kInternal instead of
    // kUnavailable, and the error text is filled in although the body has none.
    auto error = CallTask::Finished(WireReply{400, {{"error", {{"code", 7}}}}});
    EXPECT_EQ(error->ErrorCode(), errc::kInternal);
    EXPECT_FALSE(error->Error().empty());
}

TEST(GoogleSignInTest, OffersTheFedIdentitiesAsAPickerWould) {
    engine::cloud::testing::TempFolder folder;
    auto file = folder.path() / "google.json";
    std::ofstream(file) << R"({"GoogleIdentities": [
        {"idToken": "t-1", "subject": "s-1", "email": "one@gmail.test", "displayName": "One"},
        {"idToken": "t-2", "subject": "s-2", "email": "two@gmail.test"}]})";
    GoogleSignIn google;
    // Has to come before the load. With nothing to pick, an ordinary sign-in counts as cancelled,
    // whereas a silent one asks for a sign-in.
    EXPECT_EQ(google.SignIn()->ErrorCode(), errc::kCancelled) << "nothing offered yet";
    std::string error;
    ASSERT_TRUE(google.LoadIdentities(file, &error)) << error;
    // A failed load keeps the identities already there: t-1 is still offered below.
    EXPECT_FALSE(google.LoadIdentities(folder.path() / "missing.json", &error));

    // Passing true asks for a silent sign-in, which can only reuse an earlier successful one.
    // Loaded identities alone are not enough.
    EXPECT_EQ(google.SignIn(true)->ErrorCode(), errc::kSignInRequired);
    // Without a Choose, the first identity of the list answers.
    EXPECT_EQ(google.SignIn()->Reply()["idToken"], "t-1");
    // The choice is made by e-mail address and lasts: t-2 still answers after the cancelled
    // attempt below.
    google.Choose("two@gmail.test");
    EXPECT_EQ(google.SignIn()->Reply()["idToken"], "t-2");
    EXPECT_EQ(google.SignIn(true)->Reply()["email"], "two@gmail.test") << "silent reuses it";
    google.CancelNext();
    EXPECT_EQ(google.SignIn()->ErrorCode(), errc::kCancelled);
    EXPECT_EQ(google.SignIn()->Reply()["idToken"], "t-2") << "only the next one is cancelled";
    google.SignOut();
    EXPECT_EQ(google.SignIn(true)->ErrorCode(), errc::kSignInRequired);
}

TEST(GoogleSignInTest, TheAnswerSwitchesApplyToTheNextSignInOnly) {
    GoogleSignIn google;
    google.AddIdentity({"t-1", "s-1", "one@gmail.test", "One", ""});
    google.FailNext(errc::kInvalidCredential);
    EXPECT_EQ(google.SignIn()->ErrorCode(), errc::kInvalidCredential);
    google.AnswerEmptyNext();
    // An empty answer is a success without a token, so callers have to look for idToken as well as
    // check Ok.
    auto empty = google.SignIn();
    EXPECT_TRUE(empty->Ok());
    EXPECT_FALSE(empty->Reply().contains("idToken"));
    EXPECT_EQ(google.SignIn()->Reply()["idToken"], "t-1");
    // The configuration tests false until it is set, and the sign-ins above work without it.
    EXPECT_FALSE(google.configuration());
    google.SetConfiguration({true, "web-client"});
    EXPECT_EQ(google.configuration()->WebClientId, "web-client");
}

TEST(GamesServiceSignInTest, GivesTheSignedInPlayersServerCode) {
    engine::cloud::testing::TempFolder folder;
    auto file = folder.path() / "players.json";
    // The second entry has no serverCode and is left out, so three entries give the two identities
    // counted below. A missing displayName, as for p-2, does not drop an entry.
    std::ofstream(file) << R"({"GamesServiceIdentities": [
        {"serverCode": "c-1", "playerId": "p-1", "displayName": "One"},
        {"playerId": "p-0", "displayName": "Nothing to hand over"},
        {"serverCode": "c-2", "playerId": "p-2"}]})";
    GamesServiceSignIn games;
    EXPECT_EQ(games.RequestServerCode()->ErrorCode(), errc::kSignInRequired) << "nobody yet";
    std::string error;
    EXPECT_FALSE(games.LoadIdentities(folder.path() / "missing.json", &error));
    // Valid JSON is not enough: the file must hold this provider's own list.
    std::ofstream(folder.path() / "google.json") << R"({"GoogleIdentities": []})";
    EXPECT_FALSE(games.LoadIdentities(folder.path() / "google.json", &error))
        << "another provider's list";
    ASSERT_TRUE(games.LoadIdentities(file, &error)) << error;
    ASSERT_EQ(games.Identities().size(), 2u);

    EXPECT_EQ(games.RequestServerCode()->Reply(),
              (json{{"serverCode", "c-1"}, {"playerId", "p-1"}, {"displayName", "One"}}));
    // Players are chosen by playerId, not by server code or name.
    games.Choose("p-2");
    EXPECT_EQ(games.RequestServerCode()->Reply()["serverCode"], "c-2");
    // An unknown player shows up at the next request as nobody signed in; there is no falling back
    // to the first identity.
    games.Choose("p-9");
    EXPECT_EQ(games.RequestServerCode()->ErrorCode(), errc::kSignInRequired);
}

TEST(GamesServiceSignInTest, TheAnswerSwitchesApplyToTheNextRequestOnly) {
    // Every case gets a new provider, so a switch left set by one cannot reach the next.
    struct Case {
        const char* name;
        std::function<void(GamesServiceSignIn&)> set;
        std::string code;  // "" for a success
        bool carriesCode;
    };
    const Case cases[] = {
        {"cancel", [](auto& g) { g.CancelNext(); }, errc::kCancelled, false},
        {"fail", [](auto& g) { g.FailNext(errc::kUnavailable); }, errc::kUnavailable, false},
        {"empty", [](auto& g) { g.AnswerEmptyNext(); }, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesServiceSignIn games;
        games.AddIdentity({"c-1", "p-1", "One"});
        c.set(games);
        auto answer = games.RequestServerCode();
        EXPECT_EQ(answer->Ok() ? "" : answer->ErrorCode(), c.code);
        // Reply can be read after a failure too; it just has no serverCode.
        EXPECT_EQ(answer->Reply().contains("serverCode"), c.carriesCode);
        EXPECT_EQ(games.RequestServerCode()->Reply()["serverCode"], "c-1") << "then normal";
    }
}

TEST(SocialServiceTest, AuthenticatesTheLocalPlayerFromItsFile) {
    engine::cloud::testing::TempFolder folder;
    SocialService social;
    EXPECT_EQ(social.Authenticate()->ErrorCode(), "NotAuthenticated") << "no local player";
    std::string error;
    EXPECT_FALSE(social.LoadLocalUser(folder.path() / "missing.json", &error));
    auto file = folder.path() / "social.json";
    std::ofstream(file) << R"({"userName": "Pat", "id": "p-1", "underage": true, "platform": "X"})";
    ASSERT_TRUE(social.LoadLocalUser(file, &error)) << error;
    EXPECT_EQ(social.platform, "X");
    // The platform goes to the service's own field and is not part of the reply, which is compared
    // whole.
    EXPECT_EQ(social.Authenticate()->Reply(),
              (json{{"userName", "Pat"}, {"id", "p-1"}, {"underage", true}}));
    social.FailNext();
    EXPECT_FALSE(social.Authenticate()->Ok());
    EXPECT_TRUE(social.Authenticate()->Ok());
}

}  // namespace
