/*
 * Hashes passwords, makes random tokens and ids, and compares secrets, all through libsodium.
 * Every public function reaches EnsureSodium before it relies on the library, either directly or
 * through RandomFrom.
 */
#include "engine/cloud/secrets.h"

#include <sodium.h>

#include <vector>

#include "engine/cloud/errors.h"

namespace engine::cloud {
namespace {

void EnsureSodium() {
    // Runs once, even with several threads calling. sodium_init gives 1 when already started,
    // hence >= 0; a failure is remembered, and each later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw CloudError(errc::kInternal, "libsodium could not start");
    }
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // Two digits for each byte plus the NUL that sodium_bin2hex writes: 32 bytes need 65
    // characters, of which 64 are returned.
    std::vector<char> hex(size * 2 + 1);
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    return std::string(hex.data(), size * 2);
}

std::string RandomFrom(std::string_view alphabet, std::size_t length) {
    EnsureSodium();
    std::string out(length, '\0');
    for (char& c : out) {
        // Gives every character the same chance. A random byte modulo 62 would favour the first 8,
        // since 256 = 4 * 62 + 8. The alphabet must not be empty.
        c = alphabet[randombytes_uniform(static_cast<uint32_t>(alphabet.size()))];
    }
    return out;
}

}  // namespace

std::string HashPassword(std::string_view password, PasswordCost cost) {
    EnsureSodium();
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (cost == PasswordCost::Minimum) {
        ops = crypto_pwhash_OPSLIMIT_MIN;
        mem = crypto_pwhash_MEMLIMIT_MIN;
    } else if (cost == PasswordCost::Moderate) {
        ops = crypto_pwhash_OPSLIMIT_MODERATE;
        mem = crypto_pwhash_MEMLIMIT_MODERATE;
    }
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw CloudError(errc::kInternal, "password hashing ran out of memory");
    }
    // The NUL-terminated text carries its own salt and cost settings, so VerifyPassword needs
    // nothing else and still accepts hashes made at another cost.
    return hash;
}

bool VerifyPassword(std::string_view password, const std::string& hash) {
    EnsureSodium();
    return !hash.empty() &&
           crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewSessionToken() {
    EnsureSodium();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string TokenDigest(std::string_view token) {
    EnsureSodium();
    unsigned char digest[crypto_generichash_BYTES];
    // No key and no salt: the same token gives the same digest, so a stored one can be found by
    // it.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return Hex(digest, sizeof digest);
}

std::string RandomId(std::size_t length) {
    return RandomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", length);
}

std::string RandomLetters(std::size_t length) {
    return RandomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", length);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    EnsureSodium();
    // sodium_memcmp reads the same number of bytes from both, so the sizes must match first.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine::cloud
