/*
 * Loads a video's site picture through an icon view and records the result on the video from the
 * load's callback.
 */
#include "moszel/site_thumbnail.h"

#include "core/app/app.h"
#include "data/content/vid_down_load_manager.h"
#include "menu/icon_image_behaviour.h"
#include "moszel/mz_vid_list.h"

void LoadSiteThumbnail(IconImageBehaviour* icon, std::shared_ptr<MZVid> video, bool MarkSiteIcon) {
    if (!icon || !video)
        return;
    const std::string code = video->IconCode();
    const std::string url = video->ThumbnailURL();
    if (url.empty() || video->HasIcon)
        return;
    icon->InitializeWithPool(App::_Temp_ImagePool);
    // The callback holds the video and its code by value, so both outlive this function however
    // late the load ends.
    icon->Load(
        code, "MOSZEL", true,
        [video, code, MarkSiteIcon](bool /*fromCache*/, bool success) {
            if (!success || !VidDownLoadManager::InList(code + ".jpg"))
                return;
            video->HasIcon = true;
            if (MarkSiteIcon)
                video->IconSnapTime = -1;
            MZVidList::Current().Save();
        },
        {}, url);
}
