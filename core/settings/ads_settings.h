/*
 * Holds plain data with built-in defaults, nested from the outside in: IAPGameSettings contains an
 * AdsBehaviour, which points at one identifier table per network. Reflection descriptions beside
 * the structs let generic JSON code read and write them by field name. Network choices travel as
 * plain integers and become AdMobNetworks values through the accessors of AdsBehaviour. The
 * identifier tables sit behind shared pointers, so copies of an AdsBehaviour share them, while the
 * remaining settings are copied by value.
 */
#pragma once
// The advert settings carried in the downloaded settings: pacing, network choice and the
// networks' identifiers.
#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <vector>

// The numbers are part of the settings format, because AdsBehaviour stores a choice as its
// integer. Renumbering or reordering would change what existing settings select, so give a new
// network an unused number.
enum class AdMobNetworks { Unity = 0, AdMob = 1, Multi = 2, TestHarness = 3 };

// Identifiers of the mobile-ads network. The built-in values are the networks' public
// test identifiers; the real ones come with the downloaded settings.
struct AdMobIDs {
    std::string Android_App_id = "ca-app-pub-0000000000000000~0000000000";
    std::string IPhone_App_id = "ca-app-pub-0000000000000000~0000000001";
    std::vector<std::string> Android_Reward_Yungle_Placement_IDs{"TEST_REWARD_ANDROID"};
    std::vector<std::string> IPhone_Reward_Yungle_Placement_IDs{"TEST_REWARD_IPHONE"};
    std::vector<std::string> WIN10_Reward_Yungle_Placement_IDs{""};
    std::vector<std::string> Android_Interstit_Yungle_Placement_IDs{"TEST_INTERSTITIAL_ANDROID"};
    std::vector<std::string> IPhone_Interstit_Yungle_Placement_IDs{"TEST_INTERSTITIAL_IPHONE"};
    std::vector<std::string> WIN10_Interstit_Yungle_Placement_IDs{""};
    std::vector<std::string> Android_RewardUnit_ids = Units("1");
    // With five filled, indexes 0 to 4 get identifiers ending in 0 to 4 and index 5 is an empty
    // string. The list still has six entries.
    std::vector<std::string> IPhone_RewardUnit_ids = Units("2", 5);
    std::vector<std::string> Android_InterstUnit_ids = Units("3");
    // One filled entry: index 0 holds an identifier, indexes 1 to 5 are empty strings, so a
    // non-empty list does not mean that each slot is usable.
    std::vector<std::string> IPhone_InterstUnit_ids = Units("4", 1);

  private:
    // Six unit identifiers, the ones after `filled` left empty.
    static std::vector<std::string> Units(const std::string& kind, int filled = 6) {
        std::vector<std::string> out;
        // Runs six times whatever `filled` says, so positions stay fixed. Units("2", 5) puts kind
        // 2, eight zeros and the index after the slash: 2000000000 first, 2000000004 at index 4,
        // then one empty entry.
        for (int i = 0; i < 6; ++i)
            out.push_back(i < filled ? "ca-app-pub-0000000000000000/" + kind + "00000000" +
                                           std::to_string(i)
                                     : "");
        return out;
    }
};
// A field must be named here as well as declared above; one left out still compiles but is
// invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(AdMobIDs, (),
                      (Android_App_id, IPhone_App_id, Android_Reward_Yungle_Placement_IDs,
                       IPhone_Reward_Yungle_Placement_IDs, WIN10_Reward_Yungle_Placement_IDs,
                       Android_Interstit_Yungle_Placement_IDs,
                       IPhone_Interstit_Yungle_Placement_IDs, WIN10_Interstit_Yungle_Placement_IDs,
                       Android_RewardUnit_ids, IPhone_RewardUnit_ids, Android_InterstUnit_ids,
                       IPhone_InterstUnit_ids))

// Identifiers of the engine vendor's ads network (test values built in).
struct UnityIDs {
    std::string Android_App_id = "0000001";
    std::string IPhone_App_id = "0000002";
    // A single string, although AdMobIDs has a list under the same field name, so the two JSON
    // shapes are not interchangeable.
    std::string Android_RewardUnit_ids = "rewardedVideo";
    std::string IPhone_RewardUnit_ids = "rewardedVideo";
    std::string Android_InterstUnit_ids = "video";
    std::string IPhone_InterstUnit_ids = "video";
};
BOOST_DESCRIBE_STRUCT(UnityIDs, (),
                      (Android_App_id, IPhone_App_id, Android_RewardUnit_ids, IPhone_RewardUnit_ids,
                       Android_InterstUnit_ids, IPhone_InterstUnit_ids))

struct AdsBehaviour {
    bool TestMode = false;
    // Kept as an int so the JSON carries a number; read it through AdstoUse() to get the enum.
    int sAdstoUse = static_cast<int>(AdMobNetworks::Unity);
    int sAdsMultiPriortise = 2;
    int sStartAdNetwork = static_cast<int>(AdMobNetworks::AdMob);
    // Null when the downloaded settings carry none: the links then use the built-in tables.
    std::shared_ptr<AdMobIDs> AIDs = std::make_shared<AdMobIDs>();
    // Shared, not cloned, when an AdsBehaviour is copied: a change made through one copy's pointer
    // shows in the other.
    std::shared_ptr<UnityIDs> UIDs = std::make_shared<UnityIDs>();
    bool UseRewarded = true;
    bool LoadVungleExtras = false;
    int MultiSecondsFailTimeOut = 10;
    bool MultiIfFailedShowSecond = true;
    bool DelayFirstAdRequestFirstRun = true;
    bool DelayFirstAdRequest = false;
    int DelayFirstAdReqFirstRunNumGames = 2;
    int DelayFirstAdReqNumGames = 0;
    bool UsePlayTimeInterval = true;
    bool LogShowVids = true;
    bool LogStartVids = true;
    bool LogSuccessVids = true;
    bool LogFailedVids = true;
    bool LogSkippedVids = true;
    bool LogADM = true;
    // Starts as a null pointer, which is distinct from an empty string, so test it before
    // dereferencing.
    std::shared_ptr<std::string> CurrentUniqueADID;

    // The cast does no range check. A stored 1 becomes AdMob, but a stored 7 becomes a value that
    // matches no enumerator, so a switch on the result needs a default branch.
    AdMobNetworks AdstoUse() const { return static_cast<AdMobNetworks>(sAdstoUse); }
    // Stays an int, unlike the accessors on either side, so no AdMobNetworks meaning is attached
    // to it here.
    int AdsMultiPriortise() const { return sAdsMultiPriortise; }
    AdMobNetworks StartAdNetwork() const { return static_cast<AdMobNetworks>(sStartAdNetwork); }
};
BOOST_DESCRIBE_STRUCT(AdsBehaviour, (),
                      (TestMode, sAdstoUse, sAdsMultiPriortise, sStartAdNetwork, AIDs, UIDs,
                       UseRewarded, LoadVungleExtras, MultiSecondsFailTimeOut,
                       MultiIfFailedShowSecond, DelayFirstAdRequestFirstRun, DelayFirstAdRequest,
                       DelayFirstAdReqFirstRunNumGames, DelayFirstAdReqNumGames,
                       UsePlayTimeInterval, LogShowVids, LogStartVids, LogSuccessVids,
                       LogFailedVids, LogSkippedVids, LogADM, CurrentUniqueADID))

struct EndVideoRequirements {
    int TotalGamesPlayed = 1;
    int TotalPlayTime = 60;
    int TotalLogins = 5;
};
BOOST_DESCRIBE_STRUCT(EndVideoRequirements, (), (TotalGamesPlayed, TotalPlayTime, TotalLogins))

struct IAPGameSettings {
    // Held by value, as EVR is, so both are present in any IAPGameSettings and need no null test,
    // unlike the identifier tables inside AB.
    AdsBehaviour AB;
    int MaxSessAdCount = 99;
    int InitFirstRunVidAdIntervalSecs = 120;
    int InitVidAdIntervalSecs = 0;
    int MinVidAdIntervalSecs = 180;
    EndVideoRequirements EVR;
};
BOOST_DESCRIBE_STRUCT(IAPGameSettings, (),
                      (AB, MaxSessAdCount, InitFirstRunVidAdIntervalSecs, InitVidAdIntervalSecs,
                       MinVidAdIntervalSecs, EVR))
