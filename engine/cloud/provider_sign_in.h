#pragma once
// What the device's sign-in stand-ins share (the Google account picker, the games service):
// no outside service can be reached, so the identities they offer are fed by a test or a
// settings file, and a test switch decides how the next answer goes.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/cloud/provider_identities.h"

namespace engine::cloud {

class AnswerSwitches {
  public:
    // How the next answer goes (a test switch; Normal afterwards): the player closes the
    // provider's prompt, a failure with the given code, or a success that carries nothing
    // to sign in with.
    enum class NextAnswer { Normal, Cancel, Fail, Empty };

    // The player closes the prompt of the next interactive answer.
    void CancelNext() { next_ = NextAnswer::Cancel; }
    // The next answer fails with this code.
    void FailNext(std::string code) {
        next_ = NextAnswer::Fail;
        fail_code_ = std::move(code);
    }
    // The next answer succeeds without a token or code.
    void AnswerEmptyNext() { next_ = NextAnswer::Empty; }

  protected:
    // The switch for this answer; the one after it is Normal again.
    NextAnswer TakeNext() { return std::exchange(next_, NextAnswer::Normal); }
    const std::string& failCode() const { return fail_code_; }

  private:
    NextAnswer next_ = NextAnswer::Normal;
    std::string fail_code_;
};

template <typename Identity>
class ProviderSignIn : public AnswerSwitches {
  public:
    void AddIdentity(const Identity& identity) { identities_.push_back(identity); }
    // Reads identities from a JSON file: a list of them, or an object holding such a list
    // under the provider's key. Entries with nothing to hand over are skipped. False, with
    // the reason, when the file cannot be read or holds no such list.
    bool LoadIdentities(const std::filesystem::path& file, std::string* error) {
        using Kind = IdentityKind<Identity>;
        std::optional<nlohmann::json> json = ReadJsonFile(file, error);
        if (json && json->is_object() && json->contains(Kind::kListKey)) {
            json = (*json)[Kind::kListKey];
        }
        if (!json || !json->is_array()) {
            if (json) {
                *error = file.string() + " holds no list of " + Kind::kListKey;
            }
            return false;
        }
        for (const nlohmann::json& entry : *json) {
            Identity identity = Kind::FromJson(entry);
            if (!Kind::Secret(identity).empty()) {
                identities_.push_back(std::move(identity));
            }
        }
        return true;
    }
    const std::vector<Identity>& Identities() const { return identities_; }

    // The identity the player picks next (by the provider's choice key); the first one
    // when none was chosen.
    void Choose(const std::string& key) { chosen_ = key; }

  protected:
    // The chosen identity; nullptr when none is offered.
    const Identity* Pick() const {
        for (const Identity& identity : identities_) {
            if (chosen_.empty() || IdentityKind<Identity>::ChoiceKey(identity) == chosen_) {
                return &identity;
            }
        }
        return nullptr;
    }

  private:
    std::vector<Identity> identities_;
    std::string chosen_;
};

}  // namespace engine::cloud
