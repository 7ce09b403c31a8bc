#include "RecordTable.h"

#include "RecordPolicies.h"

#include "ApiUtil.h"

#include <cctype>
#include <set>

namespace backend
{
const Policy kFree = {"any", nullptr};
const Policy kKept = {"never changes", [](const Write&) { return std::string("never changes"); }};
const Policy kNobody = {"nobody", [](const Write&) { return std::string("nobody may"); }};

namespace
{
// The backend's own members: taken or ignored, never stored, never a field.
bool IsServerMember(const char* name)
{
    for (const char* own : {"id", "userID", "version", "acl"})
        if (SameMemberName(name, own))
            return true;
    return false;
}

std::string Folded(const char* name)
{
    std::string out = name;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const FieldRule* FieldOf(const RecordTable& table, const char* name)
{
    for (const FieldRule& rule : table.fields)
        if (SameMemberName(rule.name, name))
            return &rule;
    return nullptr;
}

std::string Quoted(const char* name)
{
    return std::string("\"") + name + "\"";
}

// The refusal of a record's check: its reason, after the type and what was refused.
ApiResponse Refused(const RecordTable& table, const std::string& what, const std::string& reason)
{
    const bool vowel = std::string("aeiouAEIOU").find(table.type[0]) != std::string::npos;
    return Refuse(std::string(vowel ? "an " : "a ") + table.type + (what.empty() ? "" : " " + what) + ": " + reason);
}

// Every field a write changes, each once: the stored ones, then the new ones.
std::optional<ApiResponse> CheckFields(const RecordTable& table, Write& w, const cJSON* body)
{
    std::set<std::string> seen;
    for (const cJSON* side : {w.change.stored, body})
    {
        for (const cJSON* item = cJSON_IsObject(side) ? side->child : nullptr; item != nullptr; item = item->next)
        {
            if (item->string == nullptr || IsServerMember(item->string) || !seen.insert(Folded(item->string)).second)
                continue;
            w.field = item->string;
            w.before = Member(w.change.stored, item->string);
            w.after = Member(body, item->string);
            if (w.before != nullptr && w.after != nullptr && cJSON_Compare(w.before, w.after, 1))
                continue;
            const FieldRule* rule = FieldOf(table, item->string);
            const Policy& policy = rule != nullptr ? (w.byOwner ? rule->owner : rule->others)
                                                   : (w.byOwner ? kFree : kKept);
            const std::string reason = policy.check != nullptr ? policy.check(w) : std::string();
            if (!reason.empty())
                return Refused(table, Quoted(rule != nullptr ? rule->name : item->string),
                               rule == nullptr && !w.byOwner ? "is its owner's alone" : reason);
        }
    }
    return std::nullopt;
}

// What a new record holds, field by field.
std::optional<ApiResponse> CheckNewFields(const RecordTable& table, Write& w, const cJSON* body)
{
    for (const FieldRule& rule : table.fields)
    {
        if (rule.created.check == nullptr)
            continue;
        w.field = rule.name;
        w.before = nullptr;
        w.after = Member(body, rule.name);
        const std::string reason = rule.created.check(w);
        if (!reason.empty())
            return Refused(table, Quoted(rule.name), reason);
    }
    return std::nullopt;
}

std::optional<ApiResponse> RunRecordCheck(const RecordTable& table, const Policy& policy, Write& w,
                                          const char* what)
{
    if (policy.check == nullptr)
        return std::nullopt;
    const std::string reason = policy.check(w);
    if (reason.empty())
        return std::nullopt;
    return Refused(table, what, reason);
}
} // namespace

const RecordTable* FindRecordTable(const std::string& type)
{
    for (const RecordTable& table : RecordTables())
        if (type == table.type)
            return &table;
    return nullptr;
}

std::string RecordOwner(const std::string& type, const cJSON* stored, const std::string& creator, Db& db,
                        const std::string& mainDataType)
{
    const RecordTable* table = FindRecordTable(type);
    if (table == nullptr || table->ownerOf == nullptr)
        return std::string();
    AssocChange change;
    change.kind = AssocChange::kWrite;
    change.type = type;
    change.stored = stored;
    change.storedOwner = creator;
    Write w{change, db, mainDataType};
    return table->ownerOf(w);
}

std::optional<ApiResponse> CheckRecord(const AssocChange& change, cJSON* body, Db& db, const std::string& mainDataType,
                                       const cJSON* acl)
{
    const RecordTable* table = FindRecordTable(change.type);
    if (table == nullptr)
        return std::nullopt;
    Write w{change, db, mainDataType};
    w.acl = acl;
    w.owner = table->ownerOf != nullptr ? table->ownerOf(w) : std::string();
    w.byOwner = !w.owner.empty() && w.owner == change.caller;
    std::optional<ApiResponse> refused;
    switch (change.kind)
    {
    case AssocChange::kCreate:
        if ((refused = RunRecordCheck(*table, table->creators, w, "is not created so")) ||
            (refused = CheckNewFields(*table, w, body)))
            return refused;
        break;
    case AssocChange::kWrite:
        if ((!w.byOwner && (refused = RunRecordCheck(*table, table->writers, w, "is not written so"))) ||
            (refused = CheckFields(*table, w, body)))
            return refused;
        break;
    case AssocChange::kDelete:
        return RunRecordCheck(*table, table->deleters, w, "is not deleted so");
    case AssocChange::kRelist:
        return RunRecordCheck(*table, table->relisters, w, "access list is not set so");
    }
    if (table->unique != nullptr && (refused = table->unique(w)))
        return refused;
    if (table->complete != nullptr && body != nullptr)
        table->complete(w, body);
    return std::nullopt;
}

void NoteRecord(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    const RecordTable* table = FindRecordTable(change.type);
    if (table == nullptr || table->noted == nullptr)
        return;
    Write w{change, db, mainDataType};
    w.owner = table->ownerOf != nullptr ? table->ownerOf(w) : std::string();
    w.byOwner = !w.owner.empty() && w.owner == change.caller;
    table->noted(w);
}

bool RecordReadable(const std::string& type, const std::string& id, const cJSON* stored, const std::string& creator,
                    const std::string& caller, Db& db, const std::string& mainDataType)
{
    const RecordTable* table = FindRecordTable(type);
    if (table == nullptr || table->readers.check == nullptr)
        return true;
    AssocChange change;
    change.kind = AssocChange::kWrite;
    change.type = type;
    change.id = id;
    change.caller = caller;
    change.stored = stored;
    change.storedOwner = creator;
    Write w{change, db, mainDataType};
    return table->readers.check(w).empty();
}

namespace
{
std::string Cell(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}
} // namespace

std::string RecordTablesText()
{
    std::string out;
    for (const RecordTable& table : RecordTables())
    {
        const bool owned = table.ownerOf != nullptr;
        out += "#### \"" + std::string(table.type) + "\"\n\n";
        out += "- Owner: " + std::string(table.ownerWords) + ".\n";
        out += "- Created by " + std::string(table.creators.words) + ".\n";
        out += "- Written by " +
               (!owned ? std::string(table.writers.words)
                       : table.writers.check == kNobodyElse.check ? std::string("its owner alone")
                                                                 : "its owner and " + std::string(table.writers.words)) +
               ".\n";
        out += "- Deleted by " + std::string(table.deleters.words) + ".\n";
        out += "- Its access list set by " + std::string(table.relisters.words) + ".\n";
        if (table.readers.check != nullptr)
            out += "- Read by " + std::string(table.readers.words) + ".\n";
        if (table.uniqueWords != nullptr)
            out += "- " + std::string(table.uniqueWords) + ".\n";
        out += "\n";
        if (table.fields.empty())
            continue;
        out += owned ? "| Field | A new record | Its owner | Another player |\n|---|---|---|---|\n"
                     : "| Field | A new record | A player |\n|---|---|---|\n";
        for (const FieldRule& rule : table.fields)
            out += "| \"" + std::string(rule.name) + "\" | " + Cell(rule.created.words) + " | " +
                   (owned ? Cell(rule.owner.words) + " | " : std::string()) + Cell(rule.others.words) + " |\n";
        out += owned ? "| any other member | any | any | never changes |\n\n" : "| any other member | any | never changes |\n\n";
    }
    return out;
}
} // namespace backend
