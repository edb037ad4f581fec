#pragma once
// layers: also data tests/data (the embedded cloud of the database client's tests)
// The scene "Admin" beside the database client on the embedded cloud, signed in with the
// device account (an administrator unless the test's configuration says otherwise).
#include "publishing/admin_scene_builder.h"
#include "publishing/admin_screen.h"
#include "tests/data/cloud_client/cloud_client_test_env.h"

namespace publishing_test {

class AdminCloudTest : public cloud_client_test::CloudClientTest {
  protected:
    explicit AdminCloudTest(engine::cloud::testing::TransportKind kind =
                                engine::cloud::testing::TransportKind::InProcess)
        : CloudClientTest(kind) {}
    void SetUp() override {
        CloudClientTest::SetUp();
        SignInDevice();
        h.Register(kAdminSceneName, BuildAdminScene);
        h.LoadScene(kAdminSceneName, engine::LoadSceneMode::Additive);
        ASSERT_TRUE(h.RunFrames(1));
        screen = engine::FindFirst<AdminScreen>();
        ASSERT_NE(screen, nullptr);
    }

    AdminScreen* screen = nullptr;
};

}  // namespace publishing_test
