#pragma once
// The developer scene that exercises the advert networks: the ad test screen
// (AdsDisplayTest) and the engine-ads check (UADS).
namespace engine {
class Scene;
}

inline constexpr const char* kAdsTestSceneName = "ADs Test Scene";

void BuildAdsTestScene(engine::Scene& scene);
