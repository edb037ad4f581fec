/*
 * Loads one icon at a time into an image, trying the textures in memory first and then handing the
 * work to icons::Fetch. The code last asked for is kept in _CurrentRequestedURL, and a finished
 * fetch is shown only if it still matches. A shared flag tells late callbacks whether this
 * component still exists.
 */
#include "menu/icon_image_behaviour.h"

#include "engine/core/object.h"
#include "menu/fifo_caching_pool.h"
#include "menu/icon_source.h"

void IconImageBehaviour::Awake() {
    if (!_RawImage)
        _RawImage = object()->GetComponent<engine::ui::Image>();
}

void IconImageBehaviour::OnDestroy() {
    // Clearing the flag turns callbacks still on their way into cancelled ones, even while the
    // object's memory is still there.
    _DestroyPending = true;
    *alive_ = false;
    // Without a pool the texture is this view's own.
    if (!_Pool)
        _Texture.reset();
}

std::shared_ptr<engine::Texture> IconImageBehaviour::ProcessResult(
    const std::string& IconCode, std::shared_ptr<engine::Texture> result,
    bool AddtoVidDownLoadManager, const std::vector<std::uint8_t>& SaveTexturebytes) {
    // Without a pool the previous texture was this view's own and goes with the assignment.
    _Texture = _Pool ? icons::ProcessResult(_Pool.get(), IconCode, std::move(result),
                                            AddtoVidDownLoadManager, SaveTexturebytes)
                     : std::move(result);
    return _Texture;
}

// Without an image this does nothing, but loading goes on and its callbacks still run.
void IconImageBehaviour::Show(const std::shared_ptr<engine::Texture>& texture) {
    if (auto* image = _RawImage.get())
        image->texture = texture;
}

void IconImageBehaviour::Load(const std::string& IconCode, const std::string& OverRideSceneCode,
                              bool loadCachedIfAvailable, LoadCompleteDelegate onCompleted,
                              std::function<void()> onCanceled,
                              const std::string& OverrideImageUrl) {
    // An empty code leaves the image as it is and calls neither callback.
    if (IconCode.empty())
        return;
    const bool same = IconCode == _CurrentRequestedURL;
    _CurrentRequestedURL = IconCode;
    if (loadCachedIfAvailable) {
        std::shared_ptr<engine::Texture> pooled = _Pool ? _Pool->Get(IconCode) : nullptr;
        if (same && _Texture && (!_Pool || !pooled || pooled == _Texture)) {
            Show(_Texture);
            if (onCompleted)
                onCompleted(true, true);
            return;
        }
        // A pool hit completes inside this call: onCompleted runs before Load returns.
        if (pooled) {
            _Texture = pooled;
            Show(_Texture);
            if (onCompleted)
                onCompleted(true, true);
            return;
        }
    }
    Show(_LoadingTexture);
    // The callback holds a plain `this`, so it needs the weak pointer to learn whether the
    // component is gone. The pool is captured by value for the same reason: it must be reachable
    // without touching the component.
    std::weak_ptr<bool> alive = alive_;
    icons::Fetch(IconCode, OverRideSceneCode, OverrideImageUrl,
                 [this, alive, pool = _Pool, IconCode, onCompleted, onCanceled](icons::Fetched f) {
                     auto live = alive.lock();
                     // The flag is tested before the member is read; the other order could read a
                     // destroyed object. If A was asked for and then B, A's arrival fails the
                     // comparison. Cancel empties the code, which matches no request, since empty
                     // codes never get this far.
                     const bool current = live && *live && IconCode == _CurrentRequestedURL;
                     if (!current) {
                         // Superseded or gone: the icon still serves the pool and the cache.
                         icons::KeepSuperseded(pool.get(), IconCode, f);
                         if (onCanceled)
                             onCanceled();
                         return;
                     }
                     if (!f.texture) {
                         Show(_ErrorTexture);
                         if (onCompleted)
                             onCompleted(false, false);
                         return;
                     }
                     Show(ProcessResult(IconCode, f.texture, f.fromWeb, f.bytes));
                     // The first argument stands for textures in memory only, so an icon read from
                     // the download cache also reports false here.
                     if (onCompleted)
                         onCompleted(false, true);
                 });
}
