#pragma once
// Signs the local player in to the platform's social service and shows who it is.
#include "engine/cloud/call_task.h"
#include "engine/core/behaviour.h"

#include <functional>

class SocialManager : public engine::Behaviour {
  public:
    void Start1();

  private:
    engine::Routine Authenticate();
    // Made once, reused by every sign-in.
    std::function<void(engine::cloud::CallTask&)> callback_;
};
