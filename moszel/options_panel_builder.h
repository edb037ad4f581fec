#pragma once
// The options panel and the add-video panel of the scene "Moszel", built in code: the
// components go on the scene's game object (beside the in-scene menu), their controls under
// the given canvas, hidden until opened.
namespace engine {
class Object;
}
class MZMenuControl;
class VDOptionsPanel;
class VidClipPanel;

VDOptionsPanel* BuildOptionsPanel(engine::Object* game, engine::Object* canvas,
                                  MZMenuControl* menu);
VidClipPanel* BuildVidClipPanel(engine::Object* game, engine::Object* canvas,
                                VDOptionsPanel* options);
