#pragma once
// The devices that have signed in to an account before. A successful password sign-in
// gives the device a token, which the client keeps beside its stored login and sends with
// its next sign-in: with it, the device is not held up by the waits that others' failed
// guesses put on the account or on its network address. Each use replaces the token; a
// token lasts a year. Kept only as digests, so a copied database proves nothing. Behind
// this interface so the tokens can live in a database several server processes share.
// Not thread-safe: the backend serialises every use.
#include <string>

#include "engine/cloud/sql_database.h"

namespace engine::cloud {

class KnownDevices {
  public:
    virtual ~KnownDevices() = default;
    // True when `token` was given to a device of `uid` and is still valid.
    virtual bool Knows(const std::string& uid, const std::string& token) = 0;
    // A new token for a device of `uid`, in place of `old_token` ("" for a new device);
    // never logged.
    virtual std::string Issue(const std::string& uid, const std::string& old_token) = 0;
};

// In the backend's database, SQLite or PostgreSQL.
class SqlKnownDevices : public KnownDevices {
  public:
    // On SQLite, creates the table when missing (PostgreSQL's schema is versioned apart);
    // throws the database's exception when it is unusable.
    explicit SqlKnownDevices(SqlDatabase& db);
    bool Knows(const std::string& uid, const std::string& token) override;
    std::string Issue(const std::string& uid, const std::string& old_token) override;

  private:
    SqlDatabase& db_;
};

}  // namespace engine::cloud
