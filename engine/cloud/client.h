#pragma once
// The game's connection to the cloud platform: authentication, callable functions and
// analytics over one transport, and the device's sign-in providers beside it. The game makes one,
// in process (InProcessTransport over a Backend on a file in the data folder) unless it is pointed
// at a server (HttpTransport).
#include <memory>

#include "engine/cloud/analytics.h"
#include "engine/cloud/auth.h"
#include "engine/cloud/functions.h"
#include "engine/cloud/games_service_sign_in.h"
#include "engine/cloud/google_sign_in.h"
#include "engine/cloud/social_service.h"
#include "engine/cloud/transport.h"

namespace engine::cloud {

class Client {
  public:
    explicit Client(std::shared_ptr<Transport> transport);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Auth& auth() { return auth_; }
    Functions& functions() { return functions_; }
    Analytics& analytics() { return analytics_; }
    GoogleSignIn& google() { return google_; }
    GamesServiceSignIn& gamesService() { return games_service_; }
    SocialService& social() { return social_; }

  private:
    std::shared_ptr<Transport> transport_;
    Auth auth_;
    Functions functions_;
    Analytics analytics_;
    GoogleSignIn google_;
    GamesServiceSignIn games_service_;
    SocialService social_;
};

}  // namespace engine::cloud
