#include "engine/prefs/prefs.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs_store.h"

#include <memory>
#include <mutex>
#include <set>

namespace engine {
namespace {

using prefs::Value;

struct State {
    std::mutex mutex;
    bool opened = false;  // Open ran (or the default file was tried)
    std::unique_ptr<prefs::Store> store;
    prefs::Values cache;
    // Keys whose last write to the file failed: setting the same value again retries it.
    std::set<std::string, std::less<>> unsaved;
};

State& Shared() {
    static State state;
    return state;
}

bool OpenLocked(State& s, const std::filesystem::path& path) {
    s.store.reset();
    s.cache.clear();
    s.unsaved.clear();
    s.opened = true;
    std::string error;
    s.store = prefs::Store::Open(path, error);
    if (!s.store) {
        Log::Error("Prefs: cannot open {}: {}; settings are kept in memory only", path.string(),
                   error);
        return false;
    }
    s.cache = s.store->LoadAll();
    return true;
}

// Locks and makes sure a file is open; every public call goes through this.
class Access {
  public:
    Access() : state_(Shared()), lock_(state_.mutex) {
        if (!state_.opened)
            OpenLocked(state_, Paths::DataDir() / "prefs.sqlite");
    }
    State* operator->() { return &state_; }

  private:
    State& state_;
    std::lock_guard<std::mutex> lock_;
};

template <typename T>
T GetTyped(std::string_view key, T def) {
    Access s;
    auto it = s->cache.find(key);
    if (it == s->cache.end())
        return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

void Set(std::string_view key, Value value) {
    Access s;
    auto it = s->cache.find(key);
    if (it != s->cache.end() && it->second == value && !s->unsaved.count(key))
        return;  // unchanged and on disk: games set the same value every frame
    if (it == s->cache.end())
        it = s->cache.emplace(std::string(key), value).first;
    else
        it->second = value;
    std::string error;
    if (s->store && !s->store->Put(key, value, error)) {
        Log::Error("Prefs: could not store \"{}\": {}", key, error);
        s->unsaved.emplace(key);
    } else if (auto u = s->unsaved.find(key); u != s->unsaved.end()) {
        s->unsaved.erase(u);
    }
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& path) {
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return OpenLocked(s, path);
}

void Prefs::Close() {
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.store.reset();
    s.cache.clear();
    s.opened = false;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    Access s;
    auto it = s->cache.find(key);
    if (it != s->cache.end())
        if (const auto* value = std::get_if<std::string>(&it->second))
            return *value;
    return std::string(def);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int Prefs::GetInt(std::string_view key, int def) {
    return GetTyped<int>(key, def);
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float Prefs::GetFloat(std::string_view key, float def) {
    return GetTyped<float>(key, def);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    Access s;
    return s->cache.find(key) != s->cache.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Access s;
    auto it = s->cache.find(key);
    if (it == s->cache.end())
        return;
    s->cache.erase(it);
    std::string error;
    if (s->store && !s->store->Remove(key, error))
        Log::Error("Prefs: could not delete \"{}\": {}", key, error);
}

void Prefs::DeleteAll() {
    Access s;
    s->cache.clear();
    std::string error;
    if (s->store && !s->store->RemoveAll(error))
        Log::Error("Prefs: could not delete all values: {}", error);
}

void Prefs::Save() {
    Access s;
    std::string error;
    if (s->store && !s->store->Checkpoint(error))
        Log::Error("Prefs: could not save: {}", error);
}

}  // namespace engine
