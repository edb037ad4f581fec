/*
 * Start looks the label up once and keeps a reference to it.
 */
#include "core/ui/text_prefab.h"

void TextPrefab::Start() {
    TextLabel = object()->GetComponent<engine::ui::Label>();
}
