#pragma once
// The level gallery of the play scene "Moszel": a carousel of the built-in levels over the
// scene, opened by the in-scene menu's button "GalleryButton" and closed by its own
// "GalleryCloseButton"; a tap on the centred item plays that level and closes the gallery.
#include "engine/core/object.h"

class xq_GalleryManager;

// The gallery on its own canvas (inactive until opened), with its open button under
// `menuPanel`.
xq_GalleryManager* BuildGallery(engine::Object* menuPanel);
