#pragma once
// The play scene's way to the scene hint bundles, over the download cache and the queues.
#include "core/services/hint_bundle_access.h"

#include <memory>

namespace zarvo {

std::shared_ptr<IHintBundleAccess> MakeHintBundleAccess();

}  // namespace zarvo
