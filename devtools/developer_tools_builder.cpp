#include "devtools/developer_tools_builder.h"

#include "core/ui/frame_rate_script.h"
#include "devtools/device_test_runner.h"
#include "devtools/gesture_control.h"
#include "devtools/setup_panel_builder.h"
#include "engine/core/object.h"

void AddDeveloperTools(engine::Scene&) {
    engine::Object* host = engine::Object::Find("ZarvoMainMenuUpdate");
    if (!host)
        host = engine::Object::Create("DeveloperTools");
    host->AddComponent<DeviceTestRunner>();
    // The summary measures the menu with the meter on the runner's own object.
    if (!host->GetComponent<FrameRateScript>())
        host->AddComponent<FrameRateScript>();
    host->AddComponent<GestureControl>();
    BuildSetupPanel();
}
