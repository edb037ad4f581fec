#pragma once
// Passwords, session tokens and random ids, all on libsodium. Passwords are kept only as
// argon2id hashes; session tokens only as BLAKE2b digests, so a copied database
// file signs nobody in.
#include <string>
#include <string_view>

namespace engine::cloud {

// How much work one password hash costs. Minimum is for tests (it is still argon2id, only
// with the smallest memory and time); Interactive is the default for play.
enum class PasswordCost { Minimum, Interactive, Moderate };

// Throws CloudError(Internal) when libsodium cannot start or hashing runs out of memory.
std::string HashPassword(std::string_view password, PasswordCost cost);
bool VerifyPassword(std::string_view password, const std::string& hash);

// 32 random bytes as 64 hex digits.
std::string NewSessionToken();
// The digest stored for a token (hex).
std::string TokenDigest(std::string_view token);
// `length` random letters and digits, for account and document ids.
std::string RandomId(std::size_t length);
// `length` random letters (a-z, A-Z).
std::string RandomLetters(std::size_t length);
// Compares secrets in time independent of where they differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace engine::cloud
