#include "moszel/moszel_extras_builder.h"

#include "engine/core/object.h"
#include "moszel/scene_icon_manager.h"

void BuildMoszelExtrasScene(engine::Scene&) {
    // A registry already running from an earlier visit stays; this one then goes.
    engine::Object::Create("SceneIconManager")->AddComponent<SceneIconManager>();
}
