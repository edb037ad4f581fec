#include "engine/prefs/prefs.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs_store.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {
namespace {

using prefs::Value;

struct State {
    std::mutex mutex;
    bool opened = false;  // Open ran (or the default file was tried)
    std::filesystem::path path;
    std::unique_ptr<prefs::Store> store;
    prefs::Values cache;
    // Changes not in the file yet (its write failed, or the file could not be opened): a
    // value, or nothing for a deleted key. Written at the next change or Save that finds the
    // file usable, so no change of the session is lost.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool pendingDeleteAll = false;
    std::string damageReport;  // for the game to show; "" when none
    bool startedOver = false;  // see Prefs::StartedOver
};

State& Shared() {
    static State state;
    return state;
}

void NoteRepair(State& s, const prefs::Repair& repair) {
    if (!repair.damaged)
        return;
    s.startedOver = true;
    if (repair.unusable.empty())
        s.damageReport = fmt::format(
            "The stored settings were damaged. {} of them were recovered; the damaged file was "
            "kept as {}.",
            repair.recovered, repair.moved_to.filename().string());
    else
        s.damageReport = fmt::format(
            "The stored settings file {} could not be opened ({}). It was kept as {} and a "
            "fresh one started; the settings of this session are kept in it.",
            s.path.filename().string(), repair.unusable, repair.moved_to.filename().string());
    Log::Error("Prefs: {}", s.damageReport);
}

// Writes the pending changes; those that fail stay pending.
void Flush(State& s) {
    if (!s.store)
        return;
    std::string error;
    if (s.pendingDeleteAll) {
        if (!s.store->RemoveAll(error)) {
            Log::Error("Prefs: could not delete all values: {}", error);
            return;
        }
        s.pendingDeleteAll = false;
    }
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        const bool ok = it->second ? s.store->Put(it->first, *it->second, error)
                                   : s.store->Remove(it->first, error);
        if (ok) {
            it = s.pending.erase(it);
        } else {
            Log::Error("Prefs: could not store \"{}\": {}", it->first, error);
            ++it;
        }
    }
}

// Tries the file again after it could not be opened (locked, missing folder, a folder in
// its place). Without waiting for a lock: the game must not stall on every change.
void Retry(State& s) {
    if (s.store || s.path.empty())
        return;
    std::string error;
    prefs::Repair repair;
    s.store = prefs::Store::Open(s.path, error, &repair, 0);
    if (!s.store)
        return;
    NoteRepair(s, repair);
    Log::Info("Prefs: {} can be used now; the settings changed meanwhile are written",
              s.path.string());
    // The file's values, with this session's changes over them.
    prefs::Values values = s.store->LoadAll();
    if (s.pendingDeleteAll)
        values.clear();
    for (const auto& [key, value] : s.pending) {
        if (value)
            values[key] = *value;
        else if (auto it = values.find(key); it != values.end())
            values.erase(it);
    }
    Flush(s);
    s.cache = std::move(values);
}

bool OpenLocked(State& s, const std::filesystem::path& path) {
    s.store.reset();
    s.cache.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    s.opened = true;
    s.startedOver = false;
    s.path = path;
    std::string error;
    prefs::Repair repair;
    s.store = prefs::Store::Open(path, error, &repair);
    if (!s.store) {
        Log::Error("Prefs: cannot open {}: {}; changes are kept and written once it opens",
                   path.string(), error);
        s.startedOver = true;
        s.damageReport = fmt::format(
            "The stored settings cannot be saved: {} cannot be opened ({}). The settings of "
            "this session are kept until the program ends, and saved if the file can be opened "
            "meanwhile.",
            path.string(), error);
        return false;
    }
    NoteRepair(s, repair);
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
    State& operator*() { return state_; }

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

void Change(State& s, std::string_view key, std::optional<Value> value) {
    auto p = s.pending.find(key);
    if (p == s.pending.end())
        p = s.pending.emplace(std::string(key), std::nullopt).first;
    p->second = std::move(value);
    Retry(s);
    Flush(s);
}

void Set(std::string_view key, Value value) {
    Access s;
    auto it = s->cache.find(key);
    // Unchanged and on disk, or waiting to be: games set the same value every frame.
    if (it != s->cache.end() && it->second == value && (!s->store || !s->pending.count(key)))
        return;
    if (it == s->cache.end())
        s->cache.emplace(std::string(key), value);
    else
        it->second = value;
    Change(*s, key, std::move(value));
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
    if (!s.pending.empty() || s.pendingDeleteAll)
        Log::Error("Prefs: {} changes could not be stored in {} and are lost", s.pending.size(),
                   s.path.string());
    s.store.reset();
    s.cache.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    s.path.clear();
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
    // Without the file its keys are not known: the deletion waits for it all the same.
    if (it == s->cache.end() && s->store)
        return;
    if (it != s->cache.end())
        s->cache.erase(it);
    Change(*s, key, std::nullopt);
}

void Prefs::DeleteAll() {
    Access s;
    s->cache.clear();
    s->pending.clear();
    s->pendingDeleteAll = true;
    Retry(*s);
    Flush(*s);
}

void Prefs::Save() {
    Access s;
    Retry(*s);
    Flush(*s);
    std::string error;
    if (s->store && !s->store->Checkpoint(error))
        Log::Error("Prefs: could not save: {}", error);
}

bool Prefs::InMemoryOnly() {
    Access s;
    return !s->store;
}

bool Prefs::StartedOver() {
    Access s;
    return s->startedOver;
}

std::string Prefs::TakeDamageReport() {
    // Polled every frame: it must not open the file itself.
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::exchange(s.damageReport, {});
}

}  // namespace engine
