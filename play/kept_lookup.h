#pragma once
// A scene service looked up once and kept while it runs: the markers and the find handler
// are asked for on every tracker of every redraw and tap, and a walk of the whole scene
// each time costs more than the work itself. The kept one is dropped as soon as it is
// destroyed or stops running, and the scene is searched again.
#include "engine/core/object.h"

template <class T>
T* FindKept(engine::Ref<T>& kept) {
    if (T* t = kept.get(); t && t->isActiveAndEnabled())
        return t;
    kept = engine::FindFirst<T>();
    return kept.get();
}
