#pragma once
// Shared by the advert tests: a headless engine on a phone (where adverts are allowed), a
// fresh game state, every link's network a scripted one the test steers, the database a
// recording one, and a log capture.
#include "account/ads/ad_display_log.h"
#include "account/ads/ads_display_manager.h"
#include "core/app/app.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/core/main_thread.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using engine::testing::LogCapture;

namespace ads_test {

using engine::ads::ScriptedAdNetwork;
using engine::ads::ScriptedFill;

inline engine::testing::HarnessOptions Phone(std::string profile = "phone") {
    engine::testing::HarnessOptions o;
    o.deviceProfile = std::move(profile);
    return o;
}

class AdsTest : public ::testing::Test {
  protected:
    explicit AdsTest(std::string profile = "phone") : h(Phone(std::move(profile))) {
        App::ResetClassState();
        AdsDisplayManager::ResetClassState();
        db.Register();
        db.answers.DBConnected = true;
        engine::ads::AdNetworks::SetMaker([this](const std::string& name) {
            auto& n = networks[name];
            if (!n)
                n = std::make_shared<ScriptedAdNetwork>();
            return n;
        });
        engine::Scenes::ClearRegistrations();
        h.Register("Menu", [](engine::Scene&) { engine::Object::Create("Menu"); });
        h.LoadScene("Menu");
    }
    ~AdsTest() override {
        AdsDisplayManager::ResetClassState();
        engine::ads::AdNetworks::ResetClassState();
        engine::Scenes::ClearRegistrations();
        App::ResetClassState();
    }

    // The network of a link ("Unity", "AdMob"), made now when the link has not asked yet.
    ScriptedAdNetwork& Network(const std::string& name) {
        auto& n = networks[name];
        if (!n)
            n = std::make_shared<ScriptedAdNetwork>();
        return *n;
    }
    // Lets the networks' answers arrive.
    void Deliver() {
        for (int i = 0; i < 3; ++i)
            engine::MainThread::Drain();
    }

    // The AdDisplayLog records written, as JSON.
    std::vector<nlohmann::ordered_json> Records() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& w : db.WritesTo("AdDisplayLog"))
            out.push_back(w.Object);
        return out;
    }
    // "network/publisher/result/error" of each record, in order.
    std::vector<std::string> RecordKeys() const {
        std::vector<std::string> out;
        for (const auto& r : Records())
            out.push_back(r["AdNetwork"].get<std::string>() + "/" +
                          r["AdPublisher"].get<std::string>() + "/" +
                          r["AdResultType"].get<std::string>() + "/" +
                          r["ErrMessage"].get<std::string>());
        return out;
    }

    engine::testing::Harness h;
    RecordingDbAccess db;
    engine::testing::LogCapture log;
    std::map<std::string, std::shared_ptr<ScriptedAdNetwork>> networks;
};

}  // namespace ads_test
