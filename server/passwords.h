// Passwords are kept only as salted slow hashes (Argon2id).
#pragma once

#include <cstddef>
#include <string>

namespace vserver {

// Once, before any other call; false when the library cannot start.
bool StartPasswordHashing();
// The hash text of password with memoryMiB of work memory; empty on failure.
std::string HashPassword(const std::string& password, std::size_t memoryMiB);
bool PasswordMatches(const std::string& hash, const std::string& password);

// A short keyed digest of a name and password with a key made at start:
// remembers a checked log-in in memory without keeping the password.
std::string CredentialDigest(const std::string& name, const std::string& password);

}  // namespace vserver
