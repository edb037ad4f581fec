#pragma once
// A cloud transport for tests that passes requests on, except that a route ("auth/createUser",
// "call/GetGameSettings31") can be refused with an error code (a number of times, or
// always) or held unanswered, so a test sees the game's road when the cloud fails or stalls.
#include "engine/cloud/call_task.h"
#include "engine/cloud/transport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace test_support {

// Passes requests on, except that a route can be refused (a given number of times, or
// always) or held unanswered until released.
class ControlledTransport : public engine::cloud::Transport {
  public:
    explicit ControlledTransport(std::shared_ptr<engine::cloud::Transport> inner)
        : inner_(std::move(inner)) {}

    engine::cloud::TaskPtr Send(const engine::cloud::WireRequest& request) override {
        sent_.push_back(request.route);
        if (auto it = refuse_.find(request.route); it != refuse_.end() && it->second.times != 0) {
            if (it->second.times > 0)
                --it->second.times;
            return engine::cloud::CallTask::Failed(it->second.code, it->second.message);
        }
        if (held_.count(request.route)) {
            auto answer = std::make_shared<std::optional<engine::cloud::WireReply>>();
            return engine::cloud::CallTask::Pending([answer] { return *answer; });
        }
        return inner_->Send(request);
    }
    // Refuses the route `times` times (-1: always) with the code.
    void Refuse(const std::string& route, std::string code, int times = -1,
                std::string message = "refused by the test") {
        refuse_[route] = {std::move(code), std::move(message), times};
    }
    void Hold(const std::string& route) { held_.insert(route); }
    int SentTo(const std::string& route) const {
        return static_cast<int>(std::count(sent_.begin(), sent_.end(), route));
    }

  private:
    struct Refusal {
        std::string code, message;
        int times = -1;
    };
    std::shared_ptr<engine::cloud::Transport> inner_;
    std::map<std::string, Refusal> refuse_;
    std::set<std::string> held_;
    std::vector<std::string> sent_;
};

}  // namespace test_support
