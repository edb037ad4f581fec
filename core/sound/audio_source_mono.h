#pragma once
// Put on the object that holds the game's audio sources: it keeps that object alive across
// scene loads, so the music goes on while scenes change.
#include "engine/core/behaviour.h"

class AudioSourceMono : public engine::Behaviour {
  public:
    void Awake() override;
};
