#pragma once
// Shows one scene icon in one image (a grid cell's icon): from the shared pool when it holds
// the icon, else the loading picture until the cached or downloaded icon arrives, or the
// error picture when it fails. A cell reused for another icon before the first arrived never
// shows the old one; the old one still goes into the pool and the cache.
#include "engine/core/behaviour.h"
#include "engine/gfx/texture.h"
#include "engine/ui/image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IPool;

class IconImageBehaviour : public engine::Behaviour {
  public:
    using LoadCompleteDelegate = std::function<void(bool fromCache, bool success)>;

    engine::Ref<engine::ui::Image> _RawImage;
    std::shared_ptr<engine::Texture> _LoadingTexture;
    std::shared_ptr<engine::Texture> _ErrorTexture;
    std::string _CurrentRequestedURL;
    bool _DestroyPending = false;
    std::shared_ptr<engine::Texture> _Texture;
    // The shared pool, or none.
    std::shared_ptr<IPool> _Pool;

    void Awake() override;
    void OnDestroy() override;

    void InitializeWithPool(std::shared_ptr<IPool> pool) { _Pool = std::move(pool); }

    void Load(const std::string& IconCode, const std::string& OverRideSceneCode,
              bool loadCachedIfAvailable, LoadCompleteDelegate onCompleted,
              std::function<void()> onCanceled = {}, const std::string& OverrideImageUrl = "");

    // Keeps a loaded icon as the one shown: the pool's when it holds the code, else the result
    // (pooled, and cached after a download). Without a pool the result replaces this view's
    // own texture.
    std::shared_ptr<engine::Texture> ProcessResult(
        const std::string& IconCode, std::shared_ptr<engine::Texture> result,
        bool AddtoVidDownLoadManager, const std::vector<std::uint8_t>& SaveTexturebytes);

    // Forgets the icon asked for, so a load still on its way is not shown here.
    void Cancel() { _CurrentRequestedURL.clear(); }

  private:
    void Show(const std::shared_ptr<engine::Texture>& texture);
    // A shared flag the queued callbacks check, so a destroyed component is never touched.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
