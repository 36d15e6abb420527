// The accounts in one SQLite database file (write-ahead log; every change is
// one transaction).
#pragma once

#include <memory>
#include <string>

#include "server/account_store.h"

struct sqlite3;

namespace vserver {

class SqliteStore : public AccountStore {
public:
    // Opens (creating it and its table when missing) the database at path;
    // error says why when Open fails.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<Account> Find(const std::string& name) override;
    AddResult Add(const Account& account) override;
    bool AddWin(const std::string& name) override;
    std::vector<Account> List() override;
    bool Remove(const std::string& name) override;
    bool SetPasswordHash(const std::string& name, const std::string& hash) override;

private:
    explicit SqliteStore(sqlite3* db) : m_db(db) {}
    bool Change(const char* sql, const std::string& first, const std::string* second);
    sqlite3* m_db;
};

}  // namespace vserver
