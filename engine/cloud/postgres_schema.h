#pragma once
// The cloud's tables on PostgreSQL, made on first start and versioned: the database holds
// the number of the last change applied, and a server that finds an older number applies
// the changes after it, in order, in one transaction: a change that fails leaves the schema
// as it was. Several server processes may start at once: they take turns under a lock of
// the database's, so each change runs once.
#include <string>
#include <vector>

namespace engine::cloud {

class PostgresConnection;

// The changes in order; change n (from 1) brings the schema to version n. Never edit a
// change that has shipped: add one after it.
const std::vector<std::string>& PostgresSchemaChanges();

// Brings the schema up to date; returns its version. Throws PostgresError, and refuses
// (PostgresError "schema") a database whose version is newer than this program knows.
int MigratePostgresSchema(PostgresConnection& db);

}  // namespace engine::cloud
