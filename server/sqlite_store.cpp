/*
 * Stores accounts in one SQLite table. Open configures the connection and creates the table. Each
 * query method then prepares a Statement, binds its parameters by number, steps it and lets the
 * destructor finalize it. Remove, AddWin and SetPasswordHash share Change, which counts a change
 * as done only when exactly one row was affected.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

namespace vserver {

namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    // On a failed prepare m_statement stays null; Ok reports that, and every caller checks it
    // before binding.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return m_statement != nullptr; }
    void Bind(int index, const std::string& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the
        // statement steps.
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(m_statement, index, value); }
    int Step() { return sqlite3_step(m_statement); }
    std::string Text(int column)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        // The byte count keeps any embedded NUL; a NULL column gives an empty string.
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_statement, column))) : "";
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt* m_statement = nullptr;
};

Account Row(Statement& s)
{
    // The index order follows COLUMNS.
    return Account{s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4)};
}

const char* const COLUMNS = "SELECT name, password_hash, email, wins, registered FROM accounts";

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error)
{
    sqlite3* db = nullptr;
    // NOMUTEX leaves the connection unserialized, so it must be used from one thread at a time.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A handle may come back even when opening fails, holding the message, and it still has to
        // be closed.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);  // the operator's commands may run beside the server
    // The NOCASE name key makes "Alice" and "alice" one account: Find matches either, and adding
    // the second fails the key.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS accounts ("
        " name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,"
        " password_hash TEXT NOT NULL,"
        " email TEXT NOT NULL,"
        " wins INTEGER NOT NULL DEFAULT 0,"
        " registered INTEGER NOT NULL);";
    char* message = nullptr;
    if (sqlite3_exec(db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "cannot set up the database";
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(db));
}

SqliteStore::~SqliteStore()
{
    sqlite3_close(m_db);
}

std::optional<Account> SqliteStore::Find(const std::string& name)
{
    Statement s(m_db, (std::string(COLUMNS) + " WHERE name = ?1").c_str());
    if (!s.Ok()) return std::nullopt;
    s.Bind(1, name);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return Row(s);
}

AddResult SqliteStore::Add(const Account& account)
{
    // wins is inserted as 0, whatever account.wins holds.
    Statement s(m_db, "INSERT INTO accounts (name, password_hash, email, wins, registered) VALUES (?1, ?2, ?3, 0, ?4)");
    if (!s.Ok()) return AddResult::Failed;
    s.Bind(1, account.name);
    s.Bind(2, account.passwordHash);
    s.Bind(3, account.email);
    s.Bind(4, account.registered);
    const int result = s.Step();
    if (result == SQLITE_DONE) return AddResult::Added;
    // A name already present gives SQLITE_CONSTRAINT, reported as Taken; any other error is
    // reported as Failed.
    return (result == SQLITE_CONSTRAINT) ? AddResult::Taken : AddResult::Failed;
}

bool SqliteStore::Change(const char* sql, const std::string& first, const std::string* second)
{
    Statement s(m_db, sql);
    if (!s.Ok()) return false;
    s.Bind(1, first);
    if (second) s.Bind(2, *second);
    // sqlite3_changes counts the rows of this statement, so a missing name gives 0 and false.
    return s.Step() == SQLITE_DONE && sqlite3_changes(m_db) == 1;
}

bool SqliteStore::AddWin(const std::string& name)
{
    return Change("UPDATE accounts SET wins = wins + 1 WHERE name = ?1", name, nullptr);
}

std::vector<Account> SqliteStore::List()
{
    std::vector<Account> accounts;
    // Most wins come first, with ties in name order.
    Statement s(m_db, (std::string(COLUMNS) + " ORDER BY wins DESC, name").c_str());
    if (!s.Ok()) return accounts;
    while (s.Step() == SQLITE_ROW) accounts.push_back(Row(s));
    return accounts;
}

bool SqliteStore::Remove(const std::string& name)
{
    return Change("DELETE FROM accounts WHERE name = ?1", name, nullptr);
}

bool SqliteStore::SetPasswordHash(const std::string& name, const std::string& hash)
{
    return Change("UPDATE accounts SET password_hash = ?2 WHERE name = ?1", name, &hash);
}

}  // namespace vserver
