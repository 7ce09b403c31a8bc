// Who may change what in the records the game writes: one table per record type, kept in one
// place (RecordTables.cpp) and printed into docs/backend.md (RecordTablesText), above whatever
// access list a record carries (the game opens most shared records to "ALL").
//
// Each table names the record's owner (its creator, the player a member names, or nobody: then
// the record is the backend's), who creates one, who besides the owner writes it at all, who
// deletes it and who changes its access list, and for each field what a new record may hold,
// what its owner may change it to and what another player may change it to. A field the table
// does not name is the owner's alone. The owner has every right on his record whatever its
// access list; another player needs the list's right and the table's leave, and a write of his
// that changes anything the table does not open to him is refused (403 code 45) as a whole.
// A complex field (a league's results, a chat's lines, a ranking's rows) has a function of its
// own that the table names.
#pragma once

#include "RuleSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace backend
{
// One check of one change, as a policy sees it.
struct Write
{
    Write(const AssocChange& c, Db& d, const std::string& m) : change(c), db(d), mainDataType(m) {}

    const AssocChange& change;
    Db& db;
    const std::string& mainDataType;
    // The record's owner (empty: nobody) and whether the writer is he.
    std::string owner;
    bool byOwner = false;
    // The field a field policy checks, its stored and its written value (null: none).
    const char* field = nullptr;
    const cJSON* before = nullptr;
    const cJSON* after = nullptr;
    // A new access list (only when one is set).
    const cJSON* acl = nullptr;

    const RuleSettings& Settings() const { return SettingsOf(change); }
    const std::string& Caller() const { return change.caller; }
};

// Empty when the change may go on, else the reason.
typedef std::string (*Check)(const Write&);
// Nothing when the change may go on, else the refusal: a record of which the backend keeps one
// (one per pair, per name, per event) answers 409.
typedef std::optional<ApiResponse> (*Unique)(const Write&);

// A named policy: the words the docs give it and its check (null: anything goes).
struct Policy
{
    const char* words;
    Check check;
};

// Anything goes.
extern const Policy kFree;
// Never changes.
extern const Policy kKept;
// Nobody (a record-level policy).
extern const Policy kNobody;

struct FieldRule
{
    const char* name;
    Policy created; // what a new record may hold
    Policy owner;   // what the owner may change it to
    Policy others;  // what another player may change it to
};

struct RecordTable
{
    const char* type;
    // The owner, in words and as a user id (empty: nobody; the record is the backend's).
    const char* ownerWords;
    std::string (*ownerOf)(const Write&);
    Policy creators;  // who creates one, and what a new record holds beyond its fields
    Policy writers;   // who besides the owner writes it at all
    Policy deleters;  // who deletes it
    Policy relisters; // who changes its access list
    std::vector<FieldRule> fields;
    // What the backend keeps one of (the words, and the check of a creation or write), or null.
    const char* uniqueWords = nullptr;
    Unique unique = nullptr;
    // A record the backend completes before it is stored (a sum of its own), or null.
    void (*complete)(const Write&, cJSON* body) = nullptr;
    // What the backend notes once a change is stored (a duel's start, an officer's departure).
    void (*noted)(const Write&) = nullptr;
    // Who reads it, above its access list (its check null: the list alone).
    Policy readers = {"its access list", nullptr};
};

// Every type the game registers, in the game's order.
const std::vector<RecordTable>& RecordTables();
// The table of a type, or null for a type the game does not register (its access list alone).
const RecordTable* FindRecordTable(const std::string& type);

// The owner of a stored record by its table (empty: nobody, or a type without a table).
std::string RecordOwner(const std::string& type, const cJSON* stored, const std::string& creator, Db& db,
                        const std::string& mainDataType);

// Nothing when the change may go on; otherwise the refusal (403 code 45, or 409 codes 58 and 59
// of the checks that say so). A creation or write may have its body completed (the backend's own
// sums). acl is the new access list of a re-listing.
std::optional<ApiResponse> CheckRecord(const AssocChange& change, cJSON* body, Db& db, const std::string& mainDataType,
                                       const cJSON* acl = nullptr);

// After a change was stored: what its table notes of it.
void NoteRecord(const AssocChange& change, Db& db, const std::string& mainDataType);

// Whether the caller reads the stored record beyond its access list's leave.
bool RecordReadable(const std::string& type, const std::string& id, const cJSON* stored, const std::string& creator,
                    const std::string& caller, Db& db, const std::string& mainDataType);

// The tables as docs/backend.md prints them (Markdown, one table per type).
std::string RecordTablesText();
} // namespace backend
