#pragma once
// The start-up configuration check: at the first start-up scenes of a run, a header-only
// request asks the maker's content store whether its small marker file exists, and how big it
// is. The answer picks the login type of a first start: a marker that answers makes the first
// sign-in use Google, a marker of five bytes or more makes that sign-in silent. The player
// never hears of the check; a time-out or an error leaves the defaults as they are.
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class WebRequest;
}

class CheckStartUpConfig : public engine::Behaviour {
  public:
    // What a check ends with, besides a marker's size (0 or more).
    static constexpr int kNoLength = -1;  // answered without a readable Content-Length
    static constexpr int kTimedOut = -2;  // no answer within kTimeoutSeconds
    static constexpr int kFailed = -3;    // a transport error or an error status
    static constexpr double kTimeoutSeconds = 30;
    static constexpr double kPollSeconds = 0.1;

    // The check still has to run in this run of the program; the first main menu clears it.
    static inline bool RunTest = true;

    // The marker file's address.
    std::string Filename;

    // The result of this component's last check; empty until one has ended.
    std::optional<int> LastResult;

    CheckStartUpConfig();

    // The check routine: HEAD request, poll every 0.1 s up to 30 s, apply the result.
    engine::Routine CheckStartUpConfigExists(std::string fileName);
    // Applies a result to the settings in force (App::CSI): -1 or more selects Google for
    // the first start, more than 4 also makes it silent; below -1 changes nothing.
    static void SetStartUpOPtion(int Nobytes);

    // The address as requested: the first 10 characters as given ("https://" stays whole),
    // every "//" in the rest made "/" (left to right, as a plain replace does).
    static std::string NormaliseAddress(const std::string& address);
    // The request of the running check (null before it starts); kept so that it is aborted
    // when the component goes.
    const std::shared_ptr<engine::WebRequest>& Request() const { return request_; }

    void Start() override;

  private:
    std::shared_ptr<engine::WebRequest> request_;
};
