// Where the accounts live. The server asks this interface only, so another
// database (a shared one, when several server processes serve one community)
// is a second implementation of it, not a change of the server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vserver {

struct Account {
    std::string name;          // as registered
    std::string passwordHash;  // the salted slow hash, never the password
    std::string email;
    std::int64_t wins = 0;
    std::int64_t registered = 0;  // seconds since 1970
};

enum class AddResult { Added, Taken, Failed };

class AccountStore {
public:
    virtual ~AccountStore() = default;
    // The account whose name equals name, letter case aside.
    virtual std::optional<Account> Find(const std::string& name) = 0;
    // A new account; Taken when the name (letter case aside) exists.
    virtual AddResult Add(const Account& account) = 0;
    // One more win; false when there is no such account or the write failed.
    virtual bool AddWin(const std::string& name) = 0;
    virtual std::vector<Account> List() = 0;
    virtual bool Remove(const std::string& name) = 0;
    virtual bool SetPasswordHash(const std::string& name, const std::string& hash) = 0;
};

}  // namespace vserver
