#pragma once
// The backend's callable functions by name. A handler gets the caller as the backend knows
// it from the session (never from the payload) and the payload map, and returns the reply
// map. It refuses a call by throwing CloudError (e.g. PermissionDenied); any other exception
// becomes an Internal error whose details stay in the server's log. A handler's changes to
// the documents happen all together or, when it throws, not at all.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace engine::cloud {

class Accounts;
class DocumentStore;

struct CallContext {
    std::string uid;    // "" when the caller is not signed in
    std::string email;  // of the caller's account, "" when none
    bool is_admin = false;
    DocumentStore& documents;
    Accounts& accounts;
    // The caller's network address; "" for a caller in the same process (the game on its
    // embedded backend), which shares this machine's folders.
    std::string client = {};
};

using Handler =
    std::function<nlohmann::json(const CallContext& context, const nlohmann::json& payload)>;

// A function that only reads runs beside other readers on a connection of its own; one
// that turns out to write after all (say, filling a missing shared document) is run again
// as a writer.
enum class CallKind { Writes, Reads };

class FunctionRegistry {
  public:
    // A later registration under the same name replaces the earlier one.
    void Register(const std::string& name, Handler handler, CallKind kind = CallKind::Writes);
    // Nothing when there is no such function.
    const Handler* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    // Writes for a function that is not there.
    CallKind KindOf(const std::string& name) const;

  private:
    std::map<std::string, std::pair<Handler, CallKind>> handlers_;
};

}  // namespace engine::cloud
