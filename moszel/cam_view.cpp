#include "moszel/cam_view.h"

#include "engine/core/log.h"

void CamView::Play(int id) {
    engine::Log::Warning("no camera {} to show: this device reports {} cameras", id, WebCamCount());
}
