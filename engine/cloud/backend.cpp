#include "engine/cloud/backend.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/cloud/errors.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine::cloud {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

SQLite::Database OpenDatabase(const std::filesystem::path& path) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.setBusyTimeout(5000);
    // WAL: a committed call survives a crash of the process; NORMAL sync keeps calls cheap.
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = NORMAL");
    return db;
}

bool IsName(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

bool BackendOptions::Apply(const nlohmann::json& config, std::string* error) {
    if (!config.is_object()) {
        *error = "the configuration is not a JSON object";
        return false;
    }
    if (auto it = config.find("PasswordHashing"); it != config.end()) {
        std::string cost = it->is_string() ? Lower(it->get<std::string>()) : "";
        if (cost == "minimum") {
            password_cost = PasswordCost::Minimum;
        } else if (cost == "interactive") {
            password_cost = PasswordCost::Interactive;
        } else if (cost == "moderate") {
            password_cost = PasswordCost::Moderate;
        } else {
            *error = "PasswordHashing must be \"minimum\", \"interactive\" or \"moderate\"";
            return false;
        }
    }
    if (auto it = config.find("GoogleIdentities"); it != config.end()) {
        if (!it->is_array()) {
            *error = "GoogleIdentities must be a list";
            return false;
        }
        for (const nlohmann::json& entry : *it) {
            GoogleIdentity identity = GoogleIdentityFromJson(entry);
            if (identity.id_token.empty() || identity.subject.empty()) {
                *error = "each of GoogleIdentities needs an idToken and a subject";
                return false;
            }
            google_identities.push_back(std::move(identity));
        }
    }
    return true;
}

std::filesystem::path Backend::DefaultDatabasePath() {
    return engine::Paths::DataDir() / "cloud.sqlite";
}

std::unique_ptr<Backend> Backend::Open(const BackendOptions& options, std::string* error) {
    std::filesystem::path path =
        options.database.empty() ? DefaultDatabasePath() : options.database;
    try {
        std::unique_ptr<Backend> backend(new Backend(path, options.password_cost));
        for (const GoogleIdentity& identity : options.google_identities) {
            backend->TrustGoogleIdentity(identity);
        }
        return backend;
    } catch (const std::exception& e) {
        if (error) {
            *error = "cannot open the cloud database " + path.string() + ": " + e.what();
        }
        Log::Error("cloud: cannot open the database {}: {}", path.string(), e.what());
        return nullptr;
    }
}

Backend::Backend(std::filesystem::path path, PasswordCost cost)
    : path_(std::move(path)),
      db_(OpenDatabase(path_)),
      documents_(db_),
      accounts_(db_, cost),
      analytics_(db_) {}

Backend::~Backend() = default;

void Backend::Register(const std::string& function, Handler handler) {
    std::lock_guard lock(mutex_);
    functions_.Register(function, std::move(handler));
}

void Backend::SetAdministrators(const std::vector<std::string>& accounts) {
    std::lock_guard lock(mutex_);
    admins_.clear();
    for (const std::string& account : accounts) {
        if (!account.empty()) {
            admins_.insert(Lower(account));
        }
    }
}

void Backend::TrustGoogleIdentity(const GoogleIdentity& identity) {
    std::lock_guard lock(mutex_);
    accounts_.TrustGoogleIdentity(identity);
}

void Backend::Inspect(const std::function<void(DocumentStore&, Accounts&, AnalyticsLog&)>& work) {
    std::lock_guard lock(mutex_);
    work(documents_, accounts_, analytics_);
}

bool Backend::IsAdmin(const User& user) const {
    if (user.is_anonymous) {
        return false;
    }
    return admins_.count(Lower(user.uid)) > 0 ||
           (!user.email.empty() && admins_.count(Lower(user.email)) > 0);
}

std::string Backend::Caller(const WireRequest& request, const char* code) {
    if (request.token.empty()) {
        return {};
    }
    std::optional<std::string> uid = accounts_.SessionUser(request.token);
    if (!uid) {
        throw CloudError(code, "the session is not valid; sign in again");
    }
    return *uid;
}

WireReply Backend::Handle(const WireRequest& request) {
    std::lock_guard lock(mutex_);
    try {
        return Route(request);
    } catch (const CloudError& e) {
        return ErrorReply(e.code(), e.what());
    } catch (const std::exception& e) {
        // The details stay here; the caller learns only that it failed.
        Log::Error("cloud: {} failed: {}", request.route, e.what());
        return ErrorReply(errc::kInternal, "the cloud backend failed to carry out the request");
    }
}

WireReply Backend::Route(const WireRequest& request) {
    const std::string& route = request.route;
    auto slash = route.find('/');
    std::string kind = route.substr(0, slash);
    std::string name = slash == std::string::npos ? "" : route.substr(slash + 1);
    if (!IsName(name)) {
        throw CloudError(errc::kNotFound, "no such route");
    }
    if (!request.body.is_object()) {
        throw CloudError(errc::kInvalidArgument, "the request body must be a JSON object");
    }
    if (kind == "call") {
        return Call(name, request);
    }
    if (kind == "auth") {
        return AuthOperation(name, request);
    }
    if (kind == "analytics") {
        return AnalyticsOperation(name, request);
    }
    throw CloudError(errc::kNotFound, "no such route");
}

WireReply Backend::Call(const std::string& name, const WireRequest& request) {
    const Handler* handler = functions_.Find(name);
    if (!handler) {
        throw CloudError(errc::kNotFound, "no function named " + name);
    }
    nlohmann::json payload = request.body.contains("data") ? request.body["data"] : nullptr;
    if (payload.is_null()) {
        payload = nlohmann::json::object();
    }
    if (!payload.is_object()) {
        throw CloudError(errc::kInvalidArgument, "the payload must be a map");
    }
    std::string uid = Caller(request, errc::kUnauthenticated);
    std::string email;
    bool admin = false;
    if (!uid.empty()) {
        std::optional<User> user = accounts_.Find(uid);
        if (!user) {
            throw CloudError(errc::kUnauthenticated, "the account no longer exists");
        }
        email = user->email;
        admin = IsAdmin(*user);
    }
    CallContext context{uid, email, admin, documents_, accounts_};
    nlohmann::json reply;
    documents_.RunAtomically([&] { reply = (*handler)(context, payload); });
    if (reply.is_null()) {
        reply = nlohmann::json::object();
    }
    if (!reply.is_object()) {
        throw CloudError(errc::kInternal, "function " + name + " did not answer with a map");
    }
    return ResultReply(std::move(reply));
}

WireReply Backend::AnalyticsOperation(const std::string& op, const WireRequest& request) {
    const nlohmann::json& body = request.body;
    auto text = [&](const char* key) {
        auto it = body.find(key);
        return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    AnalyticsEntry entry;
    entry.time_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        engine::Clock::Now().time_since_epoch())
                        .count();
    entry.session = Caller(request, errc::kUnauthenticated);
    entry.user_id = text("userId");
    if (op == "event") {
        entry.kind = "event";
        entry.name = text("name");
        if (entry.name.empty() || entry.name.size() > 100) {
            throw CloudError(errc::kInvalidArgument, "an event needs a name of 1 to 100 bytes");
        }
        auto params = body.find("params");
        if (params != body.end() && !params->is_null() && !params->is_object()) {
            throw CloudError(errc::kInvalidArgument, "event parameters must be a map");
        }
        entry.params =
            params != body.end() && params->is_object() ? *params : nlohmann::json::object();
    } else if (op == "userId") {
        entry.kind = "user";
        entry.params = nlohmann::json::object();
    } else {
        throw CloudError(errc::kNotFound, "no such analytics operation");
    }
    analytics_.Record(entry);
    return ResultReply(nlohmann::json::object());
}

}  // namespace engine::cloud
