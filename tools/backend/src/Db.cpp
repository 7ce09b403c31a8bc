/*
 * Opens the SQLite file, brings its tables up to date and wraps statements and transactions so
 * that they clean up after themselves. Db owns the connection; Stmt and Transaction borrow it and
 * must end before it does. A statement is prepared, bound, stepped and then read, and its first
 * error sticks, so a chain of calls can be checked once at the end.
 */
#include "Db.h"

#include "Crypto.h"

#include <cstdio>

namespace backend
{
namespace
{
// Runs at each Open, and IF NOT EXISTS leaves a present table as it is. A column added to a table
// here therefore also needs an AddColumn call in Open, or older files will lack it.
const char* const kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY,
    full_name TEXT NOT NULL DEFAULT '',
    avatar_url TEXT NOT NULL DEFAULT '',
    custom TEXT NOT NULL DEFAULT '{}',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS auths (
    kind TEXT NOT NULL,
    auth_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    secret TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    lookup TEXT,
    PRIMARY KEY (kind, auth_id));
CREATE INDEX IF NOT EXISTS auths_by_user ON auths (user_id, kind);
CREATE TABLE IF NOT EXISTS second_tokens (
    user_id TEXT PRIMARY KEY,
    digest TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS sessions (
    digest TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    credential TEXT);
CREATE TABLE IF NOT EXISTS codes (
    email TEXT NOT NULL,
    operation TEXT NOT NULL,
    secret TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (email, operation));
CREATE TABLE IF NOT EXISTS code_requests (
    email TEXT NOT NULL,
    requested_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS code_requests_by_email ON code_requests (email, requested_at);
CREATE TABLE IF NOT EXISTS settings (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS entities (
    type TEXT NOT NULL,
    id TEXT NOT NULL,
    owner TEXT NOT NULL,
    version INTEGER NOT NULL,
    body TEXT NOT NULL,
    acl TEXT,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY (type, id));
CREATE TABLE IF NOT EXISTS events (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL,
    body TEXT NOT NULL,
    received_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS devices (
    user_id TEXT NOT NULL,
    unique_id TEXT NOT NULL,
    service TEXT NOT NULL,
    token TEXT NOT NULL,
    enabled INTEGER NOT NULL,
    custom TEXT NOT NULL,
    metadata TEXT NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, unique_id));
CREATE TABLE IF NOT EXISTS departures (
    assoc_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    left_at INTEGER NOT NULL,
    PRIMARY KEY (assoc_id, user_id));
CREATE TABLE IF NOT EXISTS duels (
    attacker TEXT NOT NULL,
    rival TEXT NOT NULL,
    rival_data TEXT NOT NULL,
    rival_stake INTEGER NOT NULL,
    started_at INTEGER NOT NULL,
    reported INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS duels_by_pair ON duels (attacker, rival, started_at);
CREATE TABLE IF NOT EXISTS notifications (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL,
    sender_id TEXT NOT NULL,
    message TEXT NOT NULL,
    custom TEXT NOT NULL,
    sent_at INTEGER NOT NULL);
)SQL";
} // namespace

// A failed prepare leaves m_stmt null and sets m_failed; Bind and Step then do nothing, and
// finalizing null is harmless.
Stmt::Stmt(sqlite3* db, const char* sql)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
    {
        fprintf(stderr, "kestrova-backend: bad statement: %s\n", sqlite3_errmsg(db));
        m_failed = true;
    }
}

Stmt::~Stmt()
{
    sqlite3_finalize(m_stmt);
}

// Parameters count from 1, while the columns of Text, Int and IsNull count from 0.
// SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed. Bind everything
// before the first Step: SQLite refuses to bind a statement that is in the middle of its rows.
Stmt& Stmt::Bind(int index, const std::string& text)
{
    if (!m_failed && sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT) != SQLITE_OK)
    {
        m_failed = true;
    }
    return *this;
}

Stmt& Stmt::Bind(int index, int64_t value)
{
    if (!m_failed && sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
    {
        m_failed = true;
    }
    return *this;
}

// False means either the end of the rows or an error; Run is the call that tells them apart,
// through m_failed.
bool Stmt::Step()
{
    if (m_failed)
    {
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
    {
        return true;
    }
    if (rc != SQLITE_DONE)
    {
        m_failed = true;
    }
    return false;
}

bool Stmt::Run()
{
    Step();
    return !m_failed;
}

std::string Stmt::Text(int column) const
{
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. NULL reads as an empty string; IsNull tells the two apart.
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    return text != nullptr
               ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_stmt, column))
               : std::string();
}

int64_t Stmt::Int(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

bool Stmt::IsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// sqlite3_close refuses while a statement is still unfinalized, so each Stmt has to be destroyed
// before its Db.
Db::~Db()
{
    sqlite3_close(m_db);
}

bool Db::Open(const std::string& path, std::string& error)
{
    // FULLMUTEX makes SQLite serialize the calls on this connection, so several threads may use
    // it.
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
    {
        // SQLite usually hands back a handle even when opening fails. It carries the error text
        // here, and the destructor closes it.
        error = m_db != nullptr ? sqlite3_errmsg(m_db) : "cannot open";
        return false;
    }
    // A lock held by another connection is waited for up to 5000 ms before a statement fails as
    // busy. The index on auths.lookup comes last below because an older file gains that column
    // only through AddColumn.
    sqlite3_busy_timeout(m_db, 5000);
    // WAL with NORMAL sync: a killed process loses no committed write.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") || !Exec(kSchema) ||
        !AddColumn("auths", "lookup", "TEXT") || !AddColumn("codes", "attempts", "INTEGER NOT NULL DEFAULT 0") ||
        !AddColumn("sessions", "credential", "TEXT") ||
        !Exec("CREATE INDEX IF NOT EXISTS auths_by_lookup ON auths (kind, lookup);"))
    {
        error = sqlite3_errmsg(m_db);
        return false;
    }
    Stmt key(m_db, "SELECT value FROM settings WHERE name = 'lookup_key'");
    if (key.Step())
    {
        m_lookupKey = key.Text(0);
        return true;
    }
    // Made once and kept in settings: digests depend on the key, so a new one would leave the
    // stored look-up values unmatched.
    m_lookupKey = RandomHex(32);
    Stmt put(m_db, "INSERT INTO settings (name, value) VALUES ('lookup_key', ?)");
    put.Bind(1, m_lookupKey);
    if (!put.Run())
    {
        error = sqlite3_errmsg(m_db);
        return false;
    }
    return true;
}

// Names are joined into the SQL because they cannot be bound as parameters, so pass literals only.
// SQLite adds a NOT NULL column only with a non-null default, as "attempts" has.
bool Db::AddColumn(const char* table, const char* column, const char* type)
{
    // Files written before the column existed get it; the others have it already.
    Stmt columns(m_db, (std::string("PRAGMA table_info(") + table + ")").c_str());
    while (columns.Step())
    {
        // Column 1 of a table_info row is the column's name.
        if (columns.Text(1) == column)
        {
            return true;
        }
    }
    return Exec((std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + type + ";").c_str());
}

// Runs each statement of the text in turn, which lets the whole schema go in one call, and drops
// any rows.
bool Db::Exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Transaction::Transaction(Db& db) : m_db(db)
{
    // IMMEDIATE takes the write lock at the start, so what is read inside cannot be changed by
    // another connection before the writes follow. SQLite does not nest BEGIN, so keep one
    // Transaction at a time on a Db.
    m_db.Exec("BEGIN IMMEDIATE;");
}

Transaction::~Transaction()
{
    // Reached without Commit on an early return or an exception, and the changes since BEGIN are
    // then undone.
    if (!m_done)
    {
        m_db.Exec("ROLLBACK;");
    }
}

void Transaction::Commit()
{
    m_db.Exec("COMMIT;");
    m_done = true;
}
} // namespace backend
