/*
 * Builds the parts over one shared transport; auth_ is declared first because functions_ and
 * analytics_ take it.
 */
#include "engine/cloud/client.h"

namespace engine::cloud {

Client::Client(std::shared_ptr<Transport> transport)
    : transport_(std::move(transport)),
      auth_(transport_),
      functions_(transport_, auth_),
      analytics_(transport_, auth_) {}

}  // namespace engine::cloud
