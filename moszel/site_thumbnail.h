#pragma once
// Fetching a video-site video's thumbnail into the download cache as its icon file, through
// an icon view and the shared image pool. The video is marked HasIcon (and the library
// saved) only when the load succeeded and the cache lists the file.
#include <memory>

class IconImageBehaviour;
struct MZVid;

// Nothing without an icon view or a thumbnail address, or when the video has its icon.
// MarkSiteIcon also sets IconSnapTime to -1 (the icon is the site's).
void LoadSiteThumbnail(IconImageBehaviour* icon, std::shared_ptr<MZVid> video, bool MarkSiteIcon);
