// The authentication details of a signed-in user: provider flags, which display name wins,
// texts that stay "none" written as null, the explorer's wrapper and the saving switch.
#include "cloud_client_test_env.h"
#include "engine/json/json.h"
#include "tests/support/recording_db_access.h"

namespace {

using namespace cloud_client_test;
using Auth = GoogleCloudAuthentication;
using engine::cloud::ProviderInfo;
using engine::cloud::User;

// Builds users by hand with chosen provider entries and checks what GetGoogleAuthDetails derives
// from them together with the login type. The details are then followed further: through JSON,
// alone and inside a results wrapper, and into a recorded database write. No backend or sign-in is
// needed, so the fixture adds nothing to GameStateTest, which resets the class-wide game state
// around each test.
class AuthDetailsTest : public GameStateTest {};

// The uid and email are fixed because the JSON test compares them literally; the photo stays
// unset, which the empty PhotoUrl check relies on.
User WithProviders(std::vector<ProviderInfo> providers, std::string displayName = "") {
    User u;
    u.uid = "uid-1";
    u.email = "someone@zarvo.test";
    u.display_name = std::move(displayName);
    u.providers = std::move(providers);
    return u;
}

TEST_F(AuthDetailsTest, ProviderFlagsAndTheDisplayNameFollowTheLoginType) {
    // Device and email accounts share the password provider, so the address tells them apart:
    // DeviceEmail() gives HasDevice without HasEmail.
    const ProviderInfo device{engine::cloud::kPasswordProvider, "", Auth::DeviceEmail(), "", ""};
    const ProviderInfo email{engine::cloud::kPasswordProvider, "", "pat@zarvo.test", "Pat", ""};
    const ProviderInfo google{engine::cloud::kGoogleProvider, "g-1", "pat@gmail.test", "Pat G", ""};

    GoogleAuthDetails d =
        Auth::GetGoogleAuthDetails(WithProviders({device}), LoginTypeEnum::Device);
    EXPECT_TRUE(d.HasDevice);
    EXPECT_FALSE(d.HasEmail);
    EXPECT_EQ(d.LoginType, 0);
    EXPECT_EQ(d.LoginTypeStr, "Device");

    d = Auth::GetGoogleAuthDetails(WithProviders({email, google}), LoginTypeEnum::Google);
    EXPECT_TRUE(d.HasGoogle);
    EXPECT_TRUE(d.HasEmail);
    EXPECT_EQ(d.DisplayName, "Pat G") << "the Google entry's name for a Google login";
    ASSERT_TRUE(d.ProviderData);
    EXPECT_EQ(d.ProviderData->size(), 2u);

    // The same two providers, but the user now has a display name, so neither "Pat" nor "Pat G" is
    // taken.
    d = Auth::GetGoogleAuthDetails(WithProviders({email, google}, "Own"), LoginTypeEnum::Game);
    EXPECT_EQ(d.DisplayName, "Own") << "the user's own name wins";

    d = Auth::GetGoogleAuthDetails(WithProviders({}), LoginTypeEnum::Game);
    EXPECT_FALSE(d.ProviderData);
    EXPECT_FALSE(d.HasEmail || d.HasGoogle || d.HasDevice || d.HasFacebook);
    EXPECT_EQ(d.PhotoUrl, "") << "no photo: empty text";
}

TEST_F(AuthDetailsTest, TextsNeverFilledAreWrittenAsNullAndTheWrapperReadsThemBack) {
    const GoogleAuthDetails d =
        Auth::GetGoogleAuthDetails(WithProviders({}), LoginTypeEnum::Device);
    const auto j = nlohmann::json::parse(engine::json::ToJson(d));
    // Null marks a text or list that was not filled; the number and the flag checked below are
    // written as 0 and false instead.
    for (const char* none : {"UserName", "infoProviderId", "ProviderData"})
        EXPECT_TRUE(j.at(none).is_null()) << none;
    EXPECT_EQ(j.at("Email"), "someone@zarvo.test");
    EXPECT_EQ(j.at("CreationTimestamp"), 0);
    EXPECT_EQ(j.at("HasGooglePlayGames"), false);

    const std::string results = R"({"Results":[)" + engine::json::ToJson(d) + "]}";
    auto read = engine::json::FromJson<GoogleAuthDetailsData>(results);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value().Results.size(), 1u);
    EXPECT_EQ(read.value().Results[0].UserId, "uid-1");
    EXPECT_FALSE(read.value().Results[0].UserName.has_value());
}

TEST_F(AuthDetailsTest, SavingFollowsTheSwitch) {
    RecordingDbAccess db;
    db.Register();
    GoogleAuthDetails d;
    // The recording is not cleared between the two saves, so the single write counted after the
    // second also confirms that the first added none.
    App::CSI->SaveGoogleAuthDetail = false;
    d.SaveToDB();
    EXPECT_TRUE(db.WritesTo("GoogleAuthDetails").empty());
    App::CSI->SaveGoogleAuthDetail = true;
    d.SaveToDB();
    ASSERT_EQ(db.WritesTo("GoogleAuthDetails").size(), 1u);
    const DbCall w = db.WritesTo("GoogleAuthDetails").front();
    EXPECT_FALSE(w.InsertNewDoc);
    EXPECT_FALSE(w.MergeDoc);
    EXPECT_TRUE(w.PlayerObject);
}

}  // namespace
