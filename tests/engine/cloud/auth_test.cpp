// Accounts over both transports: e-mail sign-in and creation with their error codes,
// Google and the games service, linking and unlinking, profile changes, sign-out and the
// current user; the provider identities of the backend's configuration.
#include <gmock/gmock.h>

#include "engine/cloud/errors.h"
#include "engine/cloud/testing/cloud_test_support.h"

namespace cloud_test {
namespace {

using engine::cloud::Credential;
using engine::cloud::GamesServiceIdentity;
using engine::cloud::GoogleIdentity;
using engine::cloud::User;
using engine::cloud::WireRequest;
namespace errc = engine::cloud::errc;

// The first string is the token a client presents; the second is the lasting id, which later shows
// up as the uid of the account's provider entry.
const GoogleIdentity kGoogleAnn{"google-token-ann", "g-111", "ann@gmail.test", "Ann G",
                                "http://photos.test/ann.png"};
const GoogleIdentity kGoogleBob{"google-token-bob", "g-222", "bob@gmail.test", "Bob G", ""};
const GamesServiceIdentity kPlayerPat{"server-code-pat", "pg-111", "Pat P"};
const GamesServiceIdentity kPlayerSam{"server-code-sam", "pg-222", "Sam P"};

class AuthTest : public CloudTest {
  protected:
    // These four identities are all the backend is told about. A token or code outside this set is
    // refused with kInvalidCredential, which the tests for forged values rely on.
    void SetUpBackend(engine::cloud::Backend& backend) override {
        backend.TrustGoogleIdentity(kGoogleAnn);
        backend.TrustGoogleIdentity(kGoogleBob);
        backend.TrustGamesServiceIdentity(kPlayerPat);
        backend.TrustGamesServiceIdentity(kPlayerSam);
    }

    // Creating an account also signs it in, replacing whoever was the current user. A reply
    // without a uid gives an empty string.
    std::string CreateUser(const std::string& email, const std::string& password = "secret-1",
                           const std::string& name = "") {
        auto task = Ok(client->auth().CreateUserWithEmail(email, password, name));
        return task->Reply()["user"].value("uid", "");
    }

    // Needs a signed-in user, since CurrentUser is null otherwise. The ids keep the account's own
    // order, which the linking test compares exactly.
    std::vector<std::string> Providers() {
        std::vector<std::string> ids;
        for (const auto& p : client->auth().CurrentUser()->providers) {
            ids.push_back(p.provider_id);
        }
        return ids;
    }
};

TEST_P(AuthTest, CreatedAccountIsTheCurrentUserAndSignsInAgain) {
    std::string uid = CreateUser("Player@Example.test", "secret-1", "Player One");
    ASSERT_FALSE(uid.empty());
    const User* user = client->auth().CurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->uid, uid);
    // The address is kept as it was typed; only the lookup at sign-in ignores letter case.
    EXPECT_EQ(user->email, "Player@Example.test");
    EXPECT_EQ(user->display_name, "Player One");
    EXPECT_FALSE(user->is_anonymous);
    EXPECT_GT(user->creation_timestamp, 0);
    ASSERT_EQ(user->providers.size(), 1u);
    EXPECT_EQ(user->providers[0].provider_id, "password");
    EXPECT_EQ(user->providers[0].email, "Player@Example.test");
    EXPECT_EQ(user->providers[0].display_name, "Player One");

    client->auth().SignOut();
    EXPECT_EQ(client->auth().CurrentUser(), nullptr);
    // Addresses are the same account whatever their letter case.
    auto again = Ok(client->auth().SignInWithEmail("player@example.TEST", "secret-1"));
    EXPECT_EQ(again->Reply()["user"]["uid"], uid);
    EXPECT_FALSE(again->Reply().contains("token")) << "the session token stays in the client";
    EXPECT_EQ(client->auth().CurrentUser()->uid, uid);
}

// The setup leaves one known account and nobody signed in, so each case starts from the same state
// and can show that a refusal signs nobody in.
TEST_P(AuthTest, RefusedSignInsAndCreationsGiveTheirCodes) {
    CreateUser("taken@example.test", "secret-1");
    client->auth().SignOut();
    struct Case {
        const char* what;
        std::function<TaskPtr(engine::cloud::Auth&)> op;
        const char* code;
    };
    // A missing value and a bad value have separate codes: an empty password is kMissingPassword,
    // while the five characters of 12345 are kWeakPassword.
    const Case cases[] = {
        {"unknown address",
         [](auto& a) { return a.SignInWithEmail("nobody@example.test", "secret-1"); },
         errc::kUserNotFound},
        {"wrong password",
         [](auto& a) { return a.SignInWithEmail("taken@example.test", "secret-2"); },
         errc::kWrongPassword},
        {"no password", [](auto& a) { return a.SignInWithEmail("taken@example.test", ""); },
         errc::kMissingPassword},
        {"address in use",
         [](auto& a) { return a.CreateUserWithEmail("TAKEN@example.test", "secret-9"); },
         errc::kEmailAlreadyInUse},
        {"bad address", [](auto& a) { return a.CreateUserWithEmail("not-an-address", "secret-1"); },
         errc::kInvalidEmail},
        {"no address", [](auto& a) { return a.CreateUserWithEmail("", "secret-1"); },
         errc::kMissingEmail},
        {"short password",
         [](auto& a) { return a.CreateUserWithEmail("new@example.test", "12345"); },
         errc::kWeakPassword},
        {"empty password", [](auto& a) { return a.CreateUserWithEmail("new@example.test", ""); },
         errc::kMissingPassword},
        {"unknown Google token",
         [](auto& a) { return a.SignInWithCredential(Credential::Google("forged")); },
         errc::kInvalidCredential},
    };
    for (const Case& c : cases) {
        TaskPtr task = c.op(client->auth());
        EXPECT_EQ(Code(task), c.code) << c.what;
        EXPECT_FALSE(task->Error().empty()) << c.what;
        // This also guards the next case, which counts on still being signed out.
        EXPECT_EQ(client->auth().CurrentUser(), nullptr) << c.what;
    }
}

TEST_P(AuthTest, AFailedSignInKeepsTheSignedInUser) {
    std::string uid = CreateUser("keeper@example.test");
    // The wrong password is tried while the account is signed in, so a client that dropped its
    // user before hearing the answer would fail the checks below.
    EXPECT_EQ(Code(client->auth().SignInWithEmail("keeper@example.test", "wrong-pass")),
              errc::kWrongPassword);
    ASSERT_NE(client->auth().CurrentUser(), nullptr);
    EXPECT_EQ(client->auth().CurrentUser()->uid, uid);
}

TEST_P(AuthTest, GoogleSignInMakesOneAccountPerGoogleIdentity) {
    auto first = Ok(client->auth().SignInWithCredential(Credential::Google(kGoogleAnn.id_token)));
    const User* user = client->auth().CurrentUser();
    ASSERT_NE(user, nullptr);
    // The id is copied out because the user is forgotten at sign-out and the pointer must not be
    // used after that.
    std::string uid = user->uid;
    EXPECT_EQ(user->email, kGoogleAnn.email);
    EXPECT_EQ(user->display_name, kGoogleAnn.display_name);
    EXPECT_EQ(user->photo_url, kGoogleAnn.photo_url);
    ASSERT_EQ(user->providers.size(), 1u);
    EXPECT_EQ(user->providers[0].provider_id, "google.com");
    EXPECT_EQ(user->providers[0].uid, kGoogleAnn.subject);

    client->auth().SignOut();
    Ok(client->auth().SignInWithCredential(Credential::Google(kGoogleAnn.id_token)));
    EXPECT_EQ(client->auth().CurrentUser()->uid, uid);
}

TEST_P(AuthTest, AGamesServicePlayerSignsInToTheOneAccountLinkedToThePlayer) {
    Ok(client->auth().SignInWithCredential(Credential::GamesService(kPlayerPat.server_code)));
    const User* user = client->auth().CurrentUser();
    ASSERT_NE(user, nullptr);
    const std::string uid = user->uid;
    EXPECT_EQ(user->display_name, kPlayerPat.display_name);
    // A games service identity brings a player id and a name but no address, so the e-mail is
    // empty and unverified; the account still does not count as anonymous.
    EXPECT_EQ(user->email, "");
    EXPECT_FALSE(user->email_verified);
    EXPECT_FALSE(user->is_anonymous);
    ASSERT_EQ(user->providers.size(), 1u);
    EXPECT_EQ(user->providers[0].provider_id, "playgames.google.com");
    EXPECT_EQ(user->providers[0].uid, kPlayerPat.player_id);
    EXPECT_EQ(user->providers[0].display_name, kPlayerPat.display_name);

    client->auth().SignOut();
    // Signing out first means the next sign-in must find the account through its stored player id,
    // not through a session that is still open.
    Restart();
    Ok(client->auth().SignInWithCredential(Credential::GamesService(kPlayerPat.server_code)));
    EXPECT_EQ(client->auth().CurrentUser()->uid, uid) << "the same account, also after a restart";
    // No sign-out is needed in between: a successful sign-in replaces the current user.
    Ok(client->auth().SignInWithCredential(Credential::GamesService(kPlayerSam.server_code)));
    EXPECT_NE(client->auth().CurrentUser()->uid, uid) << "another player, another account";
}

TEST_P(AuthTest, OnlyServerCodesOfTheConfigurationAreRedeemed) {
    // The last two values do belong to the configuration, but in other roles: a Google token and a
    // player id. Neither may pass as a server code.
    for (const std::string& code :
         {std::string(), std::string("forged-code"), kGoogleAnn.id_token, kPlayerPat.player_id}) {
        EXPECT_EQ(Code(client->auth().SignInWithCredential(Credential::GamesService(code))),
                  errc::kInvalidCredential)
            << code;
        EXPECT_EQ(client->auth().CurrentUser(), nullptr);
    }
    EXPECT_EQ(Code(client->auth().SignInWithCredential(Credential::Google(kPlayerPat.server_code))),
              errc::kInvalidCredential)
        << "a server code is no Google token";
}

TEST_P(AuthTest, GoogleCannotTakeAnAddressOfAnotherAccount) {
    // The password account takes the address first, so the Google sign-in meets an address already
    // in use by an account that Google is not linked to.
    CreateUser(kGoogleAnn.email);
    client->auth().SignOut();
    EXPECT_EQ(Code(client->auth().SignInWithCredential(Credential::Google(kGoogleAnn.id_token))),
              errc::kAccountExistsWithDifferentCredential);
}

TEST_P(AuthTest, LinkingAndUnlinkingProviders) {
    std::string uid = CreateUser("device-1@devices.test");
    Ok(client->auth().LinkWithCredential(Credential::Google(kGoogleBob.id_token)));
    // The order is checked too: the provider the account was created with comes first and the
    // linked one after it.
    EXPECT_THAT(Providers(), ::testing::ElementsAre("password", "google.com"));
    EXPECT_EQ(client->auth().CurrentUser()->email, "device-1@devices.test");

    // This Google identity belongs to no account, so the refusal comes from the limit of one link
    // per provider.
    EXPECT_EQ(Code(client->auth().LinkWithCredential(Credential::Google(kGoogleAnn.id_token))),
              errc::kProviderAlreadyLinked);
    EXPECT_EQ(Code(client->auth().LinkWithCredential(
                  Credential::EmailPassword("other@devices.test", "secret-1"))),
              errc::kProviderAlreadyLinked);

    // Google now signs in to the same account.
    client->auth().SignOut();
    Ok(client->auth().SignInWithCredential(Credential::Google(kGoogleBob.id_token)));
    EXPECT_EQ(client->auth().CurrentUser()->uid, uid);

    // Without its password the account no longer signs in by e-mail.
    Ok(client->auth().Unlink("password"));
    EXPECT_THAT(Providers(), ::testing::ElementsAre("google.com"));
    // A second unlink finds nothing to remove and is an error, not a silent success.
    EXPECT_EQ(Code(client->auth().Unlink("password")), errc::kNoSuchProvider);
    client->auth().SignOut();
    // The address still belongs to the account, so the answer is kWrongPassword and not
    // kUserNotFound.
    EXPECT_EQ(Code(client->auth().SignInWithEmail("device-1@devices.test", "secret-1")),
              errc::kWrongPassword);
}

TEST_P(AuthTest, ACredentialOfAnotherAccountCannotBeLinked) {
    // This sign-in creates an account that owns the Google identity; after the sign-out a
    // different account tries to claim it.
    Ok(client->auth().SignInWithCredential(Credential::Google(kGoogleAnn.id_token)));
    client->auth().SignOut();
    CreateUser("mine@example.test");
    EXPECT_EQ(Code(client->auth().LinkWithCredential(Credential::Google(kGoogleAnn.id_token))),
              errc::kCredentialAlreadyInUse);
    CreateUser("yours@example.test");
    // An anonymous account has no password provider yet. Linking from a password account would be
    // refused as kProviderAlreadyLinked and would never reach the check of the address.
    Ok(client->auth().SignInAnonymously());
    EXPECT_EQ(Code(client->auth().LinkWithCredential(
                  Credential::EmailPassword("YOURS@example.test", "secret-1"))),
              errc::kEmailAlreadyInUse);
}

TEST_P(AuthTest, AnAnonymousAccountKeepsItsIdWhenItGetsAnEmail) {
    Ok(client->auth().SignInAnonymously());
    const User* user = client->auth().CurrentUser();
    ASSERT_NE(user, nullptr);
    std::string uid = user->uid;
    EXPECT_TRUE(user->is_anonymous);
    EXPECT_TRUE(user->providers.empty());

    // Linking adds the password to the account already signed in instead of making a new one,
    // which is why the uid compared at the end is unchanged.
    Ok(client->auth().LinkWithCredential(
        Credential::EmailPassword("grown-up@example.test", "secret-1")));
    EXPECT_FALSE(client->auth().CurrentUser()->is_anonymous);
    client->auth().SignOut();
    Ok(client->auth().SignInWithEmail("grown-up@example.test", "secret-1"));
    EXPECT_EQ(client->auth().CurrentUser()->uid, uid);
}

TEST_P(AuthTest, EmailPasswordAndProfileUpdates) {
    std::string uid = CreateUser("old@example.test", "secret-1", "Old Name");
    // This call signs in the second account, so the next line has to return to the first before
    // its details are changed.
    CreateUser("someone-else@example.test");
    Ok(client->auth().SignInWithEmail("old@example.test", "secret-1"));

    EXPECT_EQ(Code(client->auth().UpdateEmail("someone-else@example.test")),
              errc::kEmailAlreadyInUse);
    EXPECT_EQ(Code(client->auth().UpdateEmail("broken")), errc::kInvalidEmail);
    Ok(client->auth().UpdateEmail("new@example.test"));
    EXPECT_EQ(Code(client->auth().UpdatePassword("123")), errc::kWeakPassword);
    Ok(client->auth().UpdatePassword("secret-2"));
    Ok(client->auth().UpdateProfile(std::string("New Name"), std::string("http://p.test/x.png")));
    EXPECT_EQ(client->auth().CurrentUser()->display_name, "New Name");
    // The name is held both on the user and in the password provider's entry, and one update must
    // change both.
    EXPECT_EQ(client->auth().CurrentUser()->providers[0].display_name, "New Name");
    // A profile update that names only the photo keeps the name.
    Ok(client->auth().UpdateProfile(std::nullopt, std::string("")));
    // The two arguments differ in meaning: nullopt leaves the name alone, while an empty string
    // clears the photo.
    EXPECT_EQ(client->auth().CurrentUser()->display_name, "New Name");
    EXPECT_EQ(client->auth().CurrentUser()->photo_url, "");

    client->auth().SignOut();
    // The old address no longer leads to an account, whereas the new one does and rejects the old
    // password. The two different codes show that both changes took hold.
    EXPECT_EQ(Code(client->auth().SignInWithEmail("old@example.test", "secret-1")),
              errc::kUserNotFound);
    EXPECT_EQ(Code(client->auth().SignInWithEmail("new@example.test", "secret-1")),
              errc::kWrongPassword);
    Ok(client->auth().SignInWithEmail("new@example.test", "secret-2"));
    EXPECT_EQ(client->auth().CurrentUser()->uid, uid);
    EXPECT_EQ(client->auth().CurrentUser()->providers[0].email, "new@example.test");
}

TEST_P(AuthTest, AccountOperationsNeedASignedInUser) {
    auto& auth = client->auth();
    // The braces start all six operations before the loop body runs, each with nobody signed in.
    for (TaskPtr task :
         {auth.LinkWithCredential(Credential::Google(kGoogleAnn.id_token)), auth.Unlink("password"),
          auth.UpdateEmail("a@b.test"), auth.UpdatePassword("secret-1"),
          auth.UpdateProfile(std::string("x")), auth.Reload()}) {
        // The task is checked without waiting for it, so the refusal must already be complete when
        // the call returns.
        EXPECT_TRUE(task->IsDone()) << "refused without asking the backend";
        EXPECT_EQ(task->ErrorCode(), errc::kNoSignedInUser);
    }
}

TEST_P(AuthTest, SignOutEndsTheSessionOnTheBackend) {
    CreateUser("leaving@example.test");
    // The token is copied now because the client forgets it as soon as SignOut is called. The test
    // then presents the copy to the backend directly, past the client.
    std::string token = client->auth().SessionToken();
    ASSERT_FALSE(token.empty());
    Ok(cloud->transport()->Send(WireRequest{"auth/getUser", nlohmann::json::object(), token}));
    // The task is kept and not waited for yet, so the next two checks show the client's state
    // before the backend is known to have answered.
    TaskPtr sign_out = client->auth().SignOut();
    EXPECT_EQ(client->auth().CurrentUser(), nullptr) << "forgotten at once";
    EXPECT_EQ(client->auth().SessionToken(), "");
    // The old token is tried only after the sign-out has finished; before that the backend could
    // still accept it.
    Ok(sign_out);
    EXPECT_EQ(Code(cloud->transport()->Send(
                  WireRequest{"auth/getUser", nlohmann::json::object(), token})),
              errc::kInvalidUserToken);
}

TEST_P(AuthTest, AccountsAndSessionsSurviveARestart) {
    std::string uid = CreateUser("stays@example.test");
    std::string token = client->auth().SessionToken();
    Restart();
    // The token from before the restart is sent straight through the transport, which shows that
    // the backend kept the session and not just the account.
    auto user =
        Ok(cloud->transport()->Send(WireRequest{"auth/getUser", nlohmann::json::object(), token}));
    EXPECT_EQ(user->Reply()["user"]["uid"], uid);
    Ok(client->auth().SignInWithEmail("stays@example.test", "secret-1"));
    EXPECT_EQ(client->auth().CurrentUser()->uid, uid);
}

CLOUD_OVER_BOTH_TRANSPORTS(AuthTest);

TEST(BackendOptionsTest, TakesTheProvidersIdentitiesAndRefusesIncompleteOnes) {
    engine::cloud::BackendOptions options;
    std::string error;
    // The extra pair of braces makes each value a list holding one object. The Google entry gives
    // only its two required fields, so the address, name and photo may be left out.
    ASSERT_TRUE(options.Apply({{"GoogleIdentities", {{{"idToken", "t"}, {"subject", "s"}}}},
                               {"GamesServiceIdentities",
                                {{{"serverCode", "c"}, {"playerId", "p"}, {"displayName", "P"}}}}},
                              &error))
        << error;
    ASSERT_EQ(options.games_service_identities.size(), 1u);
    EXPECT_EQ(options.games_service_identities[0].server_code, "c");
    EXPECT_EQ(options.games_service_identities[0].player_id, "p");
    EXPECT_EQ(options.games_service_identities[0].display_name, "P");
    EXPECT_EQ(options.google_identities.size(), 1u);

    struct Case {
        nlohmann::json config;
        std::string error;
    };
    // The cases are, in order, a string where a list belongs, an entry without its server code,
    // one without its player id, and one without its subject. The error names the list and the
    // fields it needs.
    const Case cases[] = {
        {{{"GamesServiceIdentities", "p"}}, "GamesServiceIdentities must be a list"},
        {{{"GamesServiceIdentities", {{{"playerId", "p"}}}}},
         "each of GamesServiceIdentities needs a serverCode and a playerId"},
        {{{"GamesServiceIdentities", {{{"serverCode", "c"}}}}},
         "each of GamesServiceIdentities needs a serverCode and a playerId"},
        {{{"GoogleIdentities", {{{"idToken", "t"}}}}},
         "each of GoogleIdentities needs an idToken and a subject"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case keep one refused configuration from affecting the next; the
        // error text is shared, so each refusal has to overwrite it.
        engine::cloud::BackendOptions refused;
        EXPECT_FALSE(refused.Apply(c.config, &error)) << c.config.dump();
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace cloud_test
