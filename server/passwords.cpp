/*
 * Wraps libsodium. StartPasswordHashing must run once before the others, since it starts the
 * library and makes a random key that lives only in memory for CredentialDigest, so digests do not
 * outlast a restart. Hashes are self-describing strings holding their own salt and parameters,
 * which PasswordMatches reads back.
 */
#include "server/passwords.h"

#include <sodium.h>

namespace vserver {

namespace {

unsigned char g_digestKey[crypto_generichash_KEYBYTES];

}  // namespace

bool StartPasswordHashing()
{
    if (sodium_init() < 0) return false;
    crypto_generichash_keygen(g_digestKey);
    return true;
}

std::string HashPassword(const std::string& password, std::size_t memoryMiB)
{
    char hash[crypto_pwhash_STRBYTES];
    // memoryMiB << 20 turns MiB into bytes: 64 gives 67108864.
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          memoryMiB << 20) != 0)
        return "";
    return hash;
}

bool PasswordMatches(const std::string& hash, const std::string& password)
{
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string CredentialDigest(const std::string& name, const std::string& password)
{
    // The NUL keeps "ab" with "c" apart from "a" with "bc".
    const std::string both = name + '\0' + password;
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(both.data()), both.size(),
                       g_digestKey, sizeof g_digestKey);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

}  // namespace vserver
