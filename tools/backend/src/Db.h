// A thin SQLite wrapper: one connection, statements with bound parameters only.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace backend
{
class Stmt
{
public:
    Stmt(sqlite3* db, const char* sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& Bind(int index, const std::string& text);
    Stmt& Bind(int index, int64_t value);
    // True while a row is available.
    bool Step();
    // Runs a statement that returns no rows; false on error.
    bool Run();
    std::string Text(int column) const;
    int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
};

class Db
{
public:
    Db() = default;
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Opens (creating when needed) the file and its tables; false with an error text.
    bool Open(const std::string& path, std::string& error);
    sqlite3* Handle() const { return m_db; }
    bool Exec(const char* sql);
    int64_t Changes() const { return sqlite3_changes64(m_db); }
    // The random key of this file's look-up digests (LookupDigest), made when the file is new.
    const std::string& LookupKey() const { return m_lookupKey; }

private:
    bool AddColumn(const char* table, const char* column, const char* type);

    sqlite3* m_db = nullptr;
    std::string m_lookupKey;
};

// BEGIN ... COMMIT, rolled back when not committed.
class Transaction
{
public:
    explicit Transaction(Db& db);
    ~Transaction();
    void Commit();

private:
    Db& m_db;
    bool m_done = false;
};
} // namespace backend
