// The server configuration file: defaults, refused values, and the file made on first use.
#include <gtest/gtest.h>

#include <fstream>

#include "data/server/server_config.h"
#include "engine/cloud/testing/local_cloud.h"

namespace {

using nlohmann::json;
using server::ServerConfig;

TEST(ServerConfigTest, ReadsItsKeysAndKeepsDefaultsForTheRest) {
    std::string error;
    auto config = ServerConfig::FromJson({{"PSToken", "AbcdeFghij"},
                                          {"Administrators", {"a@b.test"}},
                                          {"MenuTag", "DEV"},
                                          {"PasswordHashing", "minimum"}},
                                         &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->PSToken, "AbcdeFghij");
    EXPECT_EQ(config->Administrators, std::vector<std::string>{"a@b.test"});
    EXPECT_EQ(config->MenuTag, "DEV");
    EXPECT_EQ(config->SettingsDoc, "CSI");
    EXPECT_EQ(config->LoginResponse["LoginAction"], 1);
}

TEST(ServerConfigTest, RefusesBadValues) {
    const json cases[] = {
        json::array(),
        {{"PSToken", "short"}},
        {{"PSToken", "Digits1234"}},
        {},
        {{"PSToken", "AbcdeFghij"}, {"Administrators", "a@b.test"}},
        {{"PSToken", "AbcdeFghij"}, {"Administrators", {1}}},
        {{"PSToken", "AbcdeFghij"}, {"LoginResponse", "[]"}},
        {{"PSToken", "AbcdeFghij"}, {"MenuTag", 5}},
    };
    for (const json& c : cases) {
        std::string error;
        EXPECT_FALSE(ServerConfig::FromJson(c, &error)) << c.dump();
        EXPECT_FALSE(error.empty()) << c.dump();
    }
}

TEST(ServerConfigTest, AMissingFileIsMadeWithANewTokenThatLaterRunsRead) {
    engine::cloud::testing::TempFolder folder;
    auto file = folder.path() / "sub" / "cloud-config.json";
    std::string error;
    auto made = ServerConfig::LoadOrCreate(file, &error);
    ASSERT_TRUE(made) << error;
    EXPECT_TRUE(server::IsPSToken(made->PSToken));
    auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::group_read, std::filesystem::perms::none);
    auto read = ServerConfig::LoadOrCreate(file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->PSToken, made->PSToken);

    std::ofstream(file, std::ios::trunc) << "{broken";
    EXPECT_FALSE(ServerConfig::LoadOrCreate(file, &error));
    EXPECT_NE(error.find("cloud-config.json"), std::string::npos);

    const auto folder_config = folder.path() / "a-folder.json";
    std::filesystem::create_directories(folder_config);
    EXPECT_FALSE(ServerConfig::LoadOrCreate(folder_config, &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

}  // namespace
