#pragma once
// The sign-in marker on the level menu: who is signed in, or, for a device account, a
// moving prompt to sign in.
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"

class ChgSpriteTransform;

class loginrequired : public engine::Behaviour {
  public:
    engine::Ref<ChgSpriteTransform> CST;
    engine::Ref<engine::ui::Label> DisplayNameText;
    bool Initiated = false;

    void SetLoginRequired();

  private:
    // The prompt moves once: it comes to rest after the movement's time on screen.
    engine::Routine ComeToRest();
    engine::RoutineHandle rest_;
};
