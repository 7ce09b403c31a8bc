/*
 * Keeps a keyed set of cJSON trees and reads, writes and edits them through small handler objects
 * that point into those trees. A storable object fills or reads an object handler, which creates
 * child handlers for nested objects and arrays; the finished tree is then stored as a record under
 * its key. Handlers are mostly views that do not own their node, so they must not outlive the
 * record or root that does. Loading an object by key first brings an older record up to the
 * current data version through a registered fix, then checks its type, then lets the object read
 * it. The fixes and the object factory are static and shared by all snapshots, so they have to be
 * registered before old or polymorphic data is loaded.
 */
#include "server/DataSnapshot.h"

#include "server/JsonMember.h"
#include "server/VexaStorageMgr.h"
#include "system/core/JsonNumbers.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"

#include <cctype>
#include <cstring>
#include <set>

// Turns a stored type number into a new object; while it is unbound, every Instance call yields
// null.
CDataSnapshot::TObjFactory CDataSnapshot::ms_objFactory;
std::map<int, CDataSnapshot::TDataFix> CDataSnapshot::ms_dataFixMap;

namespace
{
// These two member names are reserved in stored objects: they are written next to the object's own
// members and read back to choose the fix and the class.
const char kVersionMember[] = "VERSION_DATA";
const char kTypeMember[] = "OBJTYPE";

// Callers do not count on this leaving the function: each sets a result or returns a failure value
// after it. The number tells the failures of one method apart.
void Raise(const char* where, int type)
{
    CVexaException::ThrowException(where, type);
}

// Read afresh on each call, so a change of the static version affects the next comparison at once.
int CurrentVersion()
{
    return CVexaStorageMgr::ms_nDataVersion;
}

// cJSON's kind tests, inline: every member read asks one.
bool HasKind(const cJSON* item, int kind)
{
    // The low byte holds the kind and the higher bits hold flags such as cJSON_StringIsConst
    // (512). A true with a constant name has type 514, and 514 & 0xFF gives 2, which is
    // cJSON_True. A null item is of no kind, so callers can pass a lookup result unchecked.
    return item != nullptr && (item->type & 0xFF) == kind;
}
bool IsNumber(const cJSON* item)
{
    return HasKind(item, cJSON_Number);
}
bool IsTrue(const cJSON* item)
{
    return HasKind(item, cJSON_True);
}
bool IsString(const cJSON* item)
{
    return HasKind(item, cJSON_String);
}
bool IsObject(const cJSON* item)
{
    return HasKind(item, cJSON_Object);
}
bool IsArray(const cJSON* item)
{
    return HasKind(item, cJSON_Array);
}
bool IsBool(const cJSON* item)
{
    // False is bit 1 and true is bit 2, so one mask covers both kinds and the flag bits do not
    // disturb the test.
    return item != nullptr && (item->type & (cJSON_True | cJSON_False)) != 0;
}

// A JSON true counts as 1; false, null, text, objects and a missing item all give 0, so the text
// "12" reads as 0 and not 12.
int ReadInt(const cJSON* item)
{
    // The double goes through JsonNumbers and not a plain cast, because casting a double outside
    // the range of int is undefined behaviour.
    if (IsNumber(item))
        return JsonNumbers::SaturateInt(item->valuedouble);
    return IsTrue(item) ? 1 : 0;
}

// The item must already be known to be a number: neither null nor the kind is checked here.
unsigned int NumberToUnsigned(const cJSON* item)
{
    return JsonNumbers::SaturateUnsigned(item->valuedouble);
}

unsigned int ReadUnsigned(const cJSON* item)
{
    if (IsNumber(item))
        return NumberToUnsigned(item);
    return IsTrue(item) ? 1u : 0u;
}

// Same precondition as NumberToUnsigned. A finite double beyond the range of float is also
// undefined to cast directly.
float NumberToFloat(const cJSON* item)
{
    return JsonNumbers::SaturateFloat(item->valuedouble);
}

// The caller owns the result until it attaches it to a parent. A type of -1 means untyped, and
// then no type member is written, which GetObjType later reads back as -1.
cJSON* NewTypedObject(int objType)
{
    cJSON* node = cJSON_CreateObject();
    if (objType != -1)
        cJSON_AddItemToObject(node, kTypeMember, cJSON_CreateNumber(objType));
    return node;
}

// Puts replacement in the place of item under parent, keeping item's member name.
void ReplaceKeepingName(cJSON* parent, cJSON* item, cJSON* replacement)
{
    // The replacement may already carry a name of its own; it is freed here unless it is marked
    // constant, since the pointer is overwritten next.
    if (!(replacement->type & cJSON_StringIsConst) && replacement->string != nullptr)
        cJSON_free(replacement->string);
    replacement->string = item->string;
    // The constant flag has to travel with the name pointer, because cJSON_Delete uses it to
    // decide whether to free the name. All other bits of the replacement, its kind included, stay.
    replacement->type = (replacement->type & ~cJSON_StringIsConst) | (item->type & cJSON_StringIsConst);
    // The name now belongs to the replacement. Without this line, deleting the old item inside the
    // replace call would free it under the new one.
    item->string = nullptr;
    // This deletes the old item with its children, so a handler that still points at it must not
    // be used afterwards.
    cJSON_ReplaceItemViaPointer(parent, item, replacement);
}

// Folds case so that names can be compared the way cJSON_GetObjectItem does, which ignores case. A
// null name becomes an empty string.
std::string LowerName(const char* name)
{
    std::string out = name != nullptr ? name : "";
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can be where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// CDataItemHandler

CDataSnapshot::CDataItemHandler::CDataItemHandler(const CDataItemHandler& other)
    : m_key(other.m_key), m_hasKey(other.m_hasKey), m_node(other.m_node), m_snapshot(other.m_snapshot),
      m_owned(false)
{
}

// Takes over the duty to delete the tree. The source keeps its node pointer but becomes a plain
// view, usable as long as the new owner lives.
CDataSnapshot::CDataItemHandler::CDataItemHandler(CDataItemHandler&& other) noexcept
    : m_key(std::move(other.m_key)), m_hasKey(other.m_hasKey), m_node(other.m_node),
      m_snapshot(other.m_snapshot), m_owned(other.m_owned)
{
    // Without this both destructors would delete the same tree.
    other.m_owned = false;
}

// A copy is a view even when the source owns its tree, so it is valid just as long as the source,
// or whoever holds the tree, keeps it.
CDataSnapshot::CDataItemHandler& CDataSnapshot::CDataItemHandler::operator=(const CDataItemHandler& other)
{
    // On self-assignment _Release would delete the tree and clear the node before it could be
    // copied.
    if (this != &other)
    {
        _Release();
        m_key = other.m_key;
        m_hasKey = other.m_hasKey;
        m_node = other.m_node;
        m_snapshot = other.m_snapshot;
        m_owned = false;
        // The cursor points at an element of the previous array and would be wrong for the new
        // node.
        m_cursor = nullptr;
    }
    return *this;
}

// Like the copy, but ownership moves too: the tree held before is deleted first, and the source is
// left as a view of the tree it gave away.
CDataSnapshot::CDataItemHandler& CDataSnapshot::CDataItemHandler::operator=(CDataItemHandler&& other) noexcept
{
    if (this != &other)
    {
        _Release();
        m_key = std::move(other.m_key);
        m_hasKey = other.m_hasKey;
        m_node = other.m_node;
        m_snapshot = other.m_snapshot;
        m_owned = other.m_owned;
        other.m_owned = false;
        m_cursor = nullptr;
    }
    return *this;
}

// Deletes the tree just when this handler owns it; a view merely lets go. All pointers are cleared
// afterwards, so a second call does nothing.
void CDataSnapshot::CDataItemHandler::_Release()
{
    if (m_owned && m_node != nullptr)
        cJSON_Delete(m_node);
    m_node = nullptr;
    m_owned = false;
    m_cursor = nullptr;
}

// The constant false lets a check end in this call and pass the result straight on as its own
// failure.
bool CDataSnapshot::CDataItemHandler::_RaiseNoNode(const char* where)
{
    Raise(where, 0);
    return false;
}

// The result starts with the key but no node, and gets the node once both tests pass, so every
// failure returns an empty handler. It is a view even if this handler owns the tree. Code 0 stands
// for no node, code 1 for a node of another kind.
CDataSnapshot::CObjectItemHandler CDataSnapshot::CDataItemHandler::GetValueObject() const
{
    const char* where = "CDataSnapshot::CDataItemHandler::GetValueObject";
    CObjectItemHandler out(m_hasKey ? m_key.c_str() : nullptr, nullptr, m_snapshot, false);
    if (!_CheckNode(where))
        return out;
    if (!IsObject(m_node))
    {
        Raise(where, 1);
        return out;
    }
    out.m_node = m_node;
    return out;
}

// Works like GetValueObject, with the same codes, for a node that must be an array.
CDataSnapshot::CArrayItemHandler CDataSnapshot::CDataItemHandler::GetValueArray() const
{
    const char* where = "CDataSnapshot::CDataItemHandler::GetValueArray";
    CArrayItemHandler out(m_hasKey ? m_key.c_str() : nullptr, nullptr, m_snapshot, false);
    if (!_CheckNode(where))
        return out;
    if (!IsArray(m_node))
    {
        Raise(where, 1);
        return out;
    }
    out.m_node = m_node;
    return out;
}

// An explicit key wins over the member name in the tree. Null is possible, for example for an
// array element or an unnamed root. The pointer belongs to the handler or the node and ends with
// it.
const char* CDataSnapshot::CDataItemHandler::GetDataKey() const
{
    if (m_hasKey)
        return m_key.c_str();
    return m_node != nullptr ? m_node->string : nullptr;
}

// The tree held before is released first, so a failed parse leaves the handler empty and not with
// its old content. With owned false this handler will not delete the parsed tree, and the caller
// has to see to that.
bool CDataSnapshot::CDataItemHandler::DecodeData(const std::string& text, bool owned)
{
    _Release();
    // The length is passed along, so the parser stops at the end of the text without relying on a
    // terminator.
    m_node = cJSON_ParseWithLength(text.data(), text.size());
    m_owned = owned;
    return m_node != nullptr;
}

// A missing member gives an empty handler without raising; the failure shows at the next use. In
// a["x"]["y"] with no "x", the second step is the one that raises.
CDataSnapshot::CDataItemHandler CDataSnapshot::CDataItemHandler::operator[](const char* name) const
{
    if (!_CheckNode("CDataSnapshot::CDataItemHandler::operator[]"))
        return CDataItemHandler(nullptr, nullptr, m_snapshot, false);
    cJSON* member = FindJsonMember(m_node, name);
    return CDataItemHandler(nullptr, member, m_snapshot, false);
}

// ---------------------------------------------------------------------------------------------
// CObjectItemHandler

CDataSnapshot::CObjectItemHandler::CObjectItemHandler(const IStorableObject& object)
    : CDataItemHandler(nullptr, cJSON_CreateObject(), nullptr, true)
{
    // This handler owns the new root and has no snapshot. The result of the save is not kept, so
    // what the object wrote before a failure stays in the tree.
    object.SaveToSnapshot(*this);
}

// Has no check of its own for a missing node: the methods that use it run _CheckNode first.
cJSON* CDataSnapshot::CObjectItemHandler::_Member(const char* name) const
{
    return FindJsonMember(m_node, name);
}

// Takes charge of the item in every case: it ends up either in the tree or deleted. That is why
// callers can create the node inside the call and need no cleanup when the result is false.
bool CDataSnapshot::CObjectItemHandler::_Append(const char* where, const char* name, cJSON* item)
{
    if (!_CheckNode(where))
    {
        cJSON_Delete(item);
        return false;
    }
    if (item == nullptr)
        return false;
    // cJSON refuses a null name here but does not look for duplicates, so saving the same name
    // twice leaves two members. The Edit methods are the ones that replace.
    if (!cJSON_AddItemToObject(m_node, name, item))
    {
        cJSON_Delete(item);
        return false;
    }
    return true;
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, bool value)
{
    // This overload reports a null name itself, before a node is created; the others leave it to
    // cJSON in _Append, which gives false without raising.
    if (name == nullptr)
    {
        Raise("CDataSnapshot::CObjectItemHandler::SaveProperty", 3);
        return false;
    }
    return _Append("CDataSnapshot::CObjectItemHandler::SaveProperty", name, cJSON_CreateBool(value));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, int value)
{
    return _Append("CDataSnapshot::CObjectItemHandler::SaveProperty", name, cJSON_CreateNumber(value));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, unsigned int value)
{
    // A double holds every 32-bit value exactly, so 4294967295 is stored as that number and not as
    // -1.
    return _Append("CDataSnapshot::CObjectItemHandler::SaveProperty", name, cJSON_CreateNumber(value));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, float value)
{
    // Widening is exact but shows the float's real value: 0.1f is stored as about
    // 0.100000001490116.
    return _Append("CDataSnapshot::CObjectItemHandler::SaveProperty", name,
                   cJSON_CreateNumber(static_cast<double>(value)));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, double value)
{
    return _Append("CDataSnapshot::CObjectItemHandler::SaveProperty", name, cJSON_CreateNumber(value));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, const char* value)
{
    // A null text is saved as an empty string, so after loading the two can no longer be told
    // apart.
    return _Append("CDataSnapshot::CObjectItemHandler::SaveProperty", name,
                   cJSON_CreateString(value != nullptr ? value : ""));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, const std::string& value)
{
    // cJSON strings end at the first zero byte, so text after an embedded zero is not stored.
    return SaveProperty(name, value.c_str());
}

// The inner object is attached before the object writes into it, so if SaveToSnapshot returns
// false, the member remains with whatever was written. EditProperty for objects uses a scratch
// object when the member already exists.
bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, const IStorableObject& object)
{
    cJSON* inner = NewTypedObject(object.GetStorableObjType());
    if (!_Append("CDataSnapshot::CObjectItemHandler::SaveProperty", name, inner))
        return false;
    CObjectItemHandler handler(nullptr, inner, m_snapshot, false);
    return object.SaveToSnapshot(handler);
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* name, const IStorableObject* object)
{
    return object != nullptr && SaveProperty(name, *object);
}

// Takes ownership of the given tree, also on failure, when _Append deletes it. Without a tree an
// empty object is made. The returned view lets the caller go on filling the member in place.
CDataSnapshot::CObjectItemHandler CDataSnapshot::CObjectItemHandler::SaveInnerObject(const char* name,
                                                                                     cJSON* tree, int objType)
{
    cJSON* inner = tree != nullptr ? tree : cJSON_CreateObject();
    if (!_Append("CDataSnapshot::CObjectItemHandler::SaveInnerObject", name, inner))
        return CObjectItemHandler(nullptr, nullptr, m_snapshot, false);
    // Added after attaching, so the type follows whatever members the given tree already has.
    if (objType != -1)
        cJSON_AddItemToObject(inner, kTypeMember, cJSON_CreateNumber(objType));
    return CObjectItemHandler(nullptr, inner, m_snapshot, false);
}

// Same ownership rule as SaveInnerObject: the given tree belongs to this object or is deleted.
CDataSnapshot::CArrayItemHandler CDataSnapshot::CObjectItemHandler::SaveInnerArray(const char* name,
                                                                                   cJSON* tree)
{
    cJSON* inner = tree != nullptr ? tree : cJSON_CreateArray();
    if (!_Append("CDataSnapshot::CObjectItemHandler::SaveInnerArray", name, inner))
        return CArrayItemHandler(nullptr, nullptr, m_snapshot, false);
    return CArrayItemHandler(nullptr, inner, m_snapshot, false);
}

// The result tells whether the handler has a node, not whether the member was found. A missing
// member gives the default, while a present one of another kind gives false, so the number 1 does
// not read as true.
bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name, bool& out, bool def) const
{
    out = def;
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadProperty"))
        return false;
    if (const cJSON* item = _Member(name))
        out = IsTrue(item) != 0;
    return true;
}

// A missing member yields the default, but a present one that is no number goes through ReadInt.
// With a default of 7, {} gives 7, {"n":true} gives 1 and {"n":"12"} gives 0.
bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name, int& out, int def) const
{
    out = def;
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadProperty"))
        return false;
    if (const cJSON* item = _Member(name))
        out = ReadInt(item);
    return true;
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name, unsigned int& out,
                                                     unsigned int def) const
{
    out = def;
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadProperty"))
        return false;
    if (const cJSON* item = _Member(name))
        out = ReadUnsigned(item);
    return true;
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name, float& out, float def) const
{
    out = def;
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadProperty"))
        return false;
    // Unlike the integer overloads, a JSON true is not taken as 1 here; any kind but a number
    // gives 0.
    if (const cJSON* item = _Member(name))
        out = IsNumber(item) ? NumberToFloat(item) : 0.0f;
    return true;
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name, double& out, double def) const
{
    out = def;
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadProperty"))
        return false;
    if (const cJSON* item = _Member(name))
        out = IsNumber(item) ? item->valuedouble : 0.0;
    return true;
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name, std::string& out,
                                                     const std::string& def) const
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadProperty"))
    {
        out = def;
        return false;
    }
    // The text is copied once: the member's, else the default.
    const cJSON* item = _Member(name);
    // Text differs from the numeric overloads: a member of the wrong kind gives the default and
    // not an empty value. A missing member takes the same path, as IsString is false for null.
    if (IsString(item))
        out = item->valuestring;
    else
        out = def;
    return true;
}

// Here false also means that the member is missing or is not an object; the target is then left
// untouched and nothing is raised. Otherwise the result is the object's own verdict.
bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name, IStorableObject& object) const
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadProperty"))
        return false;
    cJSON* item = _Member(name);
    if (!IsObject(item))
        return false;
    CObjectItemHandler handler(nullptr, item, m_snapshot, false);
    return object.LoadFromSnapshot(handler);
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name, IStorableObject* object) const
{
    return object != nullptr && LoadProperty(name, *object);
}

// The handler is empty when the member is missing, so the caller has to test it before reading, or
// the read raises.
CDataSnapshot::CDataItemHandler CDataSnapshot::CObjectItemHandler::LoadProperty(const char* name) const
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadProperty"))
        return CDataItemHandler(nullptr, nullptr, m_snapshot, false);
    return CDataItemHandler(nullptr, _Member(name), m_snapshot, false);
}

// A missing member and one of another kind both give an empty handler without raising, unlike
// GetValueObject, so optional members can be probed this way.
CDataSnapshot::CObjectItemHandler CDataSnapshot::CObjectItemHandler::LoadInnerObject(const char* name) const
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadInnerObject"))
        return CObjectItemHandler(nullptr, nullptr, m_snapshot, false);
    cJSON* item = _Member(name);
    return CObjectItemHandler(nullptr, IsObject(item) ? item : nullptr, m_snapshot, false);
}

CDataSnapshot::CArrayItemHandler CDataSnapshot::CObjectItemHandler::LoadInnerArray(const char* name) const
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::LoadInnerArray"))
        return CArrayItemHandler(nullptr, nullptr, m_snapshot, false);
    cJSON* item = _Member(name);
    return CArrayItemHandler(nullptr, IsArray(item) ? item : nullptr, m_snapshot, false);
}

// Builds the object from the type number stored in the member. The new object is handed to the
// caller, as nothing here keeps or deletes it, and a false from its LoadFromSnapshot is not passed
// on.
IStorableObject* CDataSnapshot::CObjectItemHandler::InstanceInnerObject(const char* name) const
{
    const char* where = "CDataSnapshot::CObjectItemHandler::InstanceInnerObject";
    if (!_CheckNode(where))
        return nullptr;
    CObjectItemHandler inner = LoadInnerObject(name);
    // The empty test comes first because GetObjType on an empty handler would raise its own error.
    // A missing member and a type the factory does not make both end in code 1.
    IStorableObject* object = inner.IsEmpty() ? nullptr : _CreateObject(inner.GetObjType());
    if (object == nullptr)
    {
        Raise(where, 1);
        return nullptr;
    }
    object->LoadFromSnapshot(inner);
    return object;
}

// Edits in place: a missing member is created, a boolean is changed, and a member of another kind
// is left alone with false as the result.
bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* name, bool value)
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::EditProperty"))
        return false;
    cJSON* item = _Member(name);
    if (item == nullptr)
        return SaveProperty(name, value);
    if (!IsBool(item))
        return false;
    // Swaps just the two boolean bits and keeps the flags. A true with a constant name, 514,
    // becomes 513 when set to false; losing the 512 would make cJSON free a name it does not own.
    item->type = (item->type & ~(cJSON_True | cJSON_False)) | (value ? cJSON_True : cJSON_False);
    // The cJSON parser sets valueint to 1 for true, so it is kept in step with the type.
    item->valueint = value ? 1 : 0;
    return true;
}

// Changes the number inside the existing node, so handlers pointing at it stay valid. A member of
// another kind is refused and not converted.
bool CDataSnapshot::CObjectItemHandler::_EditNumber(const char* name, double value)
{
    cJSON* item = _Member(name);
    if (!IsNumber(item))
        return false;
    // The helper updates both valuedouble and valueint, and limits the latter to the range of int;
    // setting one field alone would leave them in disagreement.
    cJSON_SetNumberHelper(item, value);
    return true;
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* name, int value)
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::EditProperty"))
        return false;
    return _Member(name) == nullptr ? SaveProperty(name, value) : _EditNumber(name, value);
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* name, unsigned int value)
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::EditProperty"))
        return false;
    return _Member(name) == nullptr ? SaveProperty(name, value) : _EditNumber(name, value);
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* name, float value)
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::EditProperty"))
        return false;
    return _Member(name) == nullptr ? SaveProperty(name, value)
                                    : _EditNumber(name, static_cast<double>(value));
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* name, const char* value)
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::EditProperty"))
        return false;
    cJSON* item = _Member(name);
    if (item == nullptr)
        return SaveProperty(name, value);
    if (!IsString(item))
        return false;
    // The whole node is exchanged, not just its text, so the member keeps its name and place, but
    // handlers to the old node are no longer valid.
    ReplaceKeepingName(m_node, item, cJSON_CreateString(value != nullptr ? value : ""));
    return true;
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* name, const std::string& value)
{
    return EditProperty(name, value.c_str());
}

// Merges into an existing object and does not overwrite it whole. If the member is {"a":1,"b":2}
// and the object writes a=5 and c=3, the result is {"a":5,"b":2,"c":3}. An untyped object writes
// no type member, so an old one stays.
bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* name, const IStorableObject& object)
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::EditProperty"))
        return false;
    cJSON* member = _Member(name);
    if (member == nullptr)
        return SaveProperty(name, object);

    // Write into a scratch object first: a failed save edits nothing.
    cJSON* fresh = NewTypedObject(object.GetStorableObjType());
    // A view, so the scratch tree has to be deleted or attached by hand on each way out.
    CObjectItemHandler scratch(nullptr, fresh, m_snapshot, false);
    if (!object.SaveToSnapshot(scratch))
    {
        cJSON_Delete(fresh);
        return false;
    }
    if (!IsObject(member))
    {
        // A value of another kind would hide the object from every later read.
        ReplaceKeepingName(m_node, member, fresh);
        return true;
    }
    // Each written member takes the place of the first member of that name; a name the object
    // writes twice keeps both, in order.
    std::set<std::string> merged;
    // Taking the first child each time empties the scratch object, so the loop ends once every
    // member has moved.
    while (fresh->child != nullptr)
    {
        // An item has to be free of its old parent before it can be linked into another tree.
        cJSON* item = cJSON_DetachItemViaPointer(fresh, fresh->child);
        std::string lower = LowerName(item->string);
        // The lookup ignores case, so a written "name" replaces an existing "Name" and brings its
        // own spelling. The set is checked first, or a name written twice would overwrite its own
        // first value.
        cJSON* existing = merged.count(lower) != 0 ? nullptr : cJSON_GetObjectItem(member, item->string);
        if (existing != nullptr)
            cJSON_ReplaceItemViaPointer(member, existing, item);
        else
            cJSON_AddItemToArray(member, item); // keeps the item's own name
        merged.insert(lower);
    }
    // By now this is just the empty shell; its members live on in the target.
    cJSON_Delete(fresh);
    return true;
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* name, const IStorableObject* object)
{
    return object != nullptr && EditProperty(name, *object);
}

// An object that is already there is returned unchanged, and objType is not applied to it. The
// type counts only when the member is created or takes the place of a value of another kind, which
// is lost.
CDataSnapshot::CObjectItemHandler CDataSnapshot::CObjectItemHandler::EditInnerObject(const char* name,
                                                                                     int objType)
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::EditInnerObject"))
        return CObjectItemHandler(nullptr, nullptr, m_snapshot, false);
    cJSON* member = _Member(name);
    if (IsObject(member))
        return CObjectItemHandler(nullptr, member, m_snapshot, false);
    if (member == nullptr)
        return SaveInnerObject(name, nullptr, objType);
    cJSON* fresh = NewTypedObject(objType);
    ReplaceKeepingName(m_node, member, fresh);
    return CObjectItemHandler(nullptr, fresh, m_snapshot, false);
}

// Follows EditInnerObject: an existing array keeps its elements, and a value of another kind is
// replaced by an empty array.
CDataSnapshot::CArrayItemHandler CDataSnapshot::CObjectItemHandler::EditInnerArray(const char* name)
{
    if (!_CheckNode("CDataSnapshot::CObjectItemHandler::EditInnerArray"))
        return CArrayItemHandler(nullptr, nullptr, m_snapshot, false);
    cJSON* member = _Member(name);
    if (IsArray(member))
        return CArrayItemHandler(nullptr, member, m_snapshot, false);
    if (member == nullptr)
        return SaveInnerArray(name, nullptr);
    cJSON* fresh = cJSON_CreateArray();
    ReplaceKeepingName(m_node, member, fresh);
    return CArrayItemHandler(nullptr, fresh, m_snapshot, false);
}

// Without a version member the data counts as current, so no fix will run on it. A version that is
// not a number raises code 2 and is then treated the same way.
int CDataSnapshot::CObjectItemHandler::GetDataVersion() const
{
    const char* where = "CDataSnapshot::CObjectItemHandler::GetDataVersion";
    if (!_CheckNode(where))
        return CurrentVersion();
    const cJSON* item = _Member(kVersionMember);
    if (item == nullptr)
        return CurrentVersion();
    if (!IsNumber(item))
    {
        Raise(where, 2);
        return CurrentVersion();
    }
    return JsonNumbers::SaturateInt(item->valuedouble);
}

// A result of -1 covers an empty handler, an untyped object and a type member that is not a
// number; the first and the last also raise.
int CDataSnapshot::CObjectItemHandler::GetObjType() const
{
    const char* where = "CDataSnapshot::CObjectItemHandler::GetObjType";
    if (!_CheckNode(where))
        return -1;
    const cJSON* item = _Member(kTypeMember);
    if (item == nullptr)
        return -1;
    if (!IsNumber(item))
    {
        Raise(where, 2);
        return -1;
    }
    return JsonNumbers::SaturateInt(item->valuedouble);
}

// ---------------------------------------------------------------------------------------------
// CArrayItemHandler

int CDataSnapshot::CArrayItemHandler::Length() const
{
    if (!_CheckNode("CDataSnapshot::CArrayItemHandler::Length"))
        return 0;
    // cJSON counts by walking the whole list, so a loop does better to take the length once than
    // to ask for it on each pass.
    return cJSON_GetArraySize(m_node);
}

// cJSON arrays are linked lists, so the last element found is remembered and a forward read goes
// on from there. After index 4, asking for 6 takes two steps, while asking for 3 starts again at
// the first element. The cursor moves even in const reads, so one handler must not be read by two
// threads at once.
cJSON* CDataSnapshot::CArrayItemHandler::_Element(int index) const
{
    if (m_node == nullptr || index < 0)
        return nullptr;
    // Elements are only ever appended through a handler, so the cursor stays where it was.
    cJSON* element = m_node->child;
    int at = 0;
    // The cursor helps only when it is at or before the wanted index, as the walk goes forward.
    if (m_cursor != nullptr && m_cursorIndex <= index)
    {
        element = m_cursor;
        at = m_cursorIndex;
    }
    for (; element != nullptr && at < index; ++at)
        element = element->next;
    // An index past the end leaves the cursor at the last element found, so it never becomes null
    // through a failed read.
    if (element != nullptr)
    {
        m_cursor = element;
        m_cursorIndex = at;
    }
    return element;
}

// Same rule as the object version: the item ends up in the array or is deleted, so callers never
// free it.
bool CDataSnapshot::CArrayItemHandler::_Append(const char* where, cJSON* item)
{
    if (!_CheckNode(where))
    {
        cJSON_Delete(item);
        return false;
    }
    if (item == nullptr)
        return false;
    if (!cJSON_AddItemToArray(m_node, item))
    {
        cJSON_Delete(item);
        return false;
    }
    return true;
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(bool value)
{
    return _Append("CDataSnapshot::CArrayItemHandler::SaveElement", cJSON_CreateBool(value));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(int value)
{
    return _Append("CDataSnapshot::CArrayItemHandler::SaveElement", cJSON_CreateNumber(value));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(unsigned int value)
{
    return _Append("CDataSnapshot::CArrayItemHandler::SaveElement", cJSON_CreateNumber(value));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(float value)
{
    return _Append("CDataSnapshot::CArrayItemHandler::SaveElement",
                   cJSON_CreateNumber(static_cast<double>(value)));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(const char* value)
{
    return _Append("CDataSnapshot::CArrayItemHandler::SaveElement",
                   cJSON_CreateString(value != nullptr ? value : ""));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(const std::string& value)
{
    return SaveElement(value.c_str());
}

// As with a member, the element is attached first and filled afterwards, so a failed save leaves
// it in the array and the later indexes count it.
bool CDataSnapshot::CArrayItemHandler::SaveElement(const IStorableObject& object)
{
    cJSON* inner = NewTypedObject(object.GetStorableObjType());
    if (!_Append("CDataSnapshot::CArrayItemHandler::SaveElement", inner))
        return false;
    CObjectItemHandler handler(nullptr, inner, m_snapshot, false);
    return object.SaveToSnapshot(handler);
}

// A null pointer raises code 0 here, whereas the object handler's SaveProperty returns false
// silently.
bool CDataSnapshot::CArrayItemHandler::SaveElement(const IStorableObject* object)
{
    if (object == nullptr)
    {
        Raise("CDataSnapshot::CArrayItemHandler::SaveElement", 0);
        return false;
    }
    return SaveElement(*object);
}

// The given tree is owned by the array or deleted from here on; the returned view is for filling
// the new last element.
CDataSnapshot::CObjectItemHandler CDataSnapshot::CArrayItemHandler::SaveInnerObject(cJSON* tree, int objType)
{
    cJSON* inner = tree != nullptr ? tree : cJSON_CreateObject();
    if (!_Append("CDataSnapshot::CArrayItemHandler::SaveInnerObject", inner))
        return CObjectItemHandler(nullptr, nullptr, m_snapshot, false);
    if (objType != -1)
        cJSON_AddItemToObject(inner, kTypeMember, cJSON_CreateNumber(objType));
    return CObjectItemHandler(nullptr, inner, m_snapshot, false);
}

CDataSnapshot::CArrayItemHandler CDataSnapshot::CArrayItemHandler::SaveInnerArray(cJSON* tree)
{
    cJSON* inner = tree != nullptr ? tree : cJSON_CreateArray();
    if (!_Append("CDataSnapshot::CArrayItemHandler::SaveInnerArray", inner))
        return CArrayItemHandler(nullptr, nullptr, m_snapshot, false);
    return CArrayItemHandler(nullptr, inner, m_snapshot, false);
}

// Stricter than LoadProperty: an index outside the array gives false with the default and no
// error, while an element of another kind raises code 2 and also leaves the default.
bool CDataSnapshot::CArrayItemHandler::LoadElement(int index, bool& out, bool def) const
{
    const char* where = "CDataSnapshot::CArrayItemHandler::LoadElement";
    out = def;
    if (!_CheckNode(where))
        return false;
    const cJSON* item = _Element(index);
    if (item == nullptr)
        return false;
    if (!IsBool(item))
    {
        Raise(where, 2);
        return false;
    }
    out = IsTrue(item) != 0;
    return true;
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int index, int& out, int def) const
{
    const char* where = "CDataSnapshot::CArrayItemHandler::LoadElement";
    out = def;
    if (!_CheckNode(where))
        return false;
    const cJSON* item = _Element(index);
    if (item == nullptr)
        return false;
    // An element that is itself an array is accepted and reads as 0; the other scalar overloads
    // treat it as the wrong kind.
    if (IsArray(item))
    {
        out = 0;
        return true;
    }
    if (!IsNumber(item))
    {
        Raise(where, 2);
        return false;
    }
    // The kind is already known to be a number, so the true-as-1 rule of ReadInt plays no part for
    // elements.
    out = ReadInt(item);
    return true;
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int index, unsigned int& out, unsigned int def) const
{
    const char* where = "CDataSnapshot::CArrayItemHandler::LoadElement";
    out = def;
    if (!_CheckNode(where))
        return false;
    const cJSON* item = _Element(index);
    if (item == nullptr)
        return false;
    if (!IsNumber(item))
    {
        Raise(where, 2);
        return false;
    }
    out = NumberToUnsigned(item);
    return true;
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int index, float& out, float def) const
{
    const char* where = "CDataSnapshot::CArrayItemHandler::LoadElement";
    out = def;
    if (!_CheckNode(where))
        return false;
    const cJSON* item = _Element(index);
    if (item == nullptr)
        return false;
    if (!IsNumber(item))
    {
        Raise(where, 2);
        return false;
    }
    out = NumberToFloat(item);
    return true;
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int index, std::string& out, const std::string& def) const
{
    const char* where = "CDataSnapshot::CArrayItemHandler::LoadElement";
    out = def;
    if (!_CheckNode(where))
        return false;
    const cJSON* item = _Element(index);
    if (item == nullptr)
        return false;
    if (!IsString(item))
    {
        Raise(where, 2);
        return false;
    }
    out = item->valuestring;
    return true;
}

// Unlike the scalar overloads, a missing element raises too, with code 0; code 1 means it is there
// but is not an object. The target is untouched in both cases.
bool CDataSnapshot::CArrayItemHandler::LoadElement(int index, IStorableObject& object) const
{
    const char* where = "CDataSnapshot::CArrayItemHandler::LoadElement";
    if (!_CheckNode(where))
        return false;
    cJSON* item = _Element(index);
    if (item == nullptr)
    {
        Raise(where, 0);
        return false;
    }
    if (!IsObject(item))
    {
        Raise(where, 1);
        return false;
    }
    CObjectItemHandler handler(nullptr, item, m_snapshot, false);
    return object.LoadFromSnapshot(handler);
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int index, IStorableObject* object) const
{
    if (object == nullptr)
    {
        Raise("CDataSnapshot::CArrayItemHandler::LoadElement", 5);
        return false;
    }
    return LoadElement(index, *object);
}

// An index outside the array and an element that is no object both give an empty handler without
// an error.
CDataSnapshot::CObjectItemHandler CDataSnapshot::CArrayItemHandler::LoadInnerObject(int index) const
{
    if (!_CheckNode("CDataSnapshot::CArrayItemHandler::LoadInnerObject"))
        return CObjectItemHandler(nullptr, nullptr, m_snapshot, false);
    cJSON* item = _Element(index);
    return CObjectItemHandler(nullptr, IsObject(item) ? item : nullptr, m_snapshot, false);
}

CDataSnapshot::CArrayItemHandler CDataSnapshot::CArrayItemHandler::LoadInnerArray(int index) const
{
    if (!_CheckNode("CDataSnapshot::CArrayItemHandler::LoadInnerArray"))
        return CArrayItemHandler(nullptr, nullptr, m_snapshot, false);
    return CArrayItemHandler(nullptr, _Element(index), m_snapshot, false);
}

// Returns null without raising when the element is missing, is no object or has a type the factory
// does not make, so a loop can skip it. The object handler's version raises for these. The caller
// gets the new object.
IStorableObject* CDataSnapshot::CArrayItemHandler::InstanceInnerObject(int index) const
{
    if (!_CheckNode("CDataSnapshot::CArrayItemHandler::InstanceInnerObject"))
        return nullptr;
    CObjectItemHandler inner = LoadInnerObject(index);
    if (inner.IsEmpty())
        return nullptr;
    IStorableObject* object = _CreateObject(inner.GetObjType());
    if (object != nullptr)
        object->LoadFromSnapshot(inner);
    return object;
}

// ---------------------------------------------------------------------------------------------
// CDataSnapshot

CDataSnapshot::~CDataSnapshot()
{
    Clear();
}

// Ends all records, so record pointers from GetStorageItem and handlers into their trees are
// invalid afterwards.
void CDataSnapshot::Clear()
{
    for (auto& entry : m_records)
        delete entry.second;
    m_records.clear();
}

// On success the tree belongs to the record; on failure, which happens just for a null key, it is
// still the caller's. A null tree is accepted and makes a record without a node.
bool CDataSnapshot::SetStorageItem(const char* key, cJSON* tree)
{
    if (key == nullptr)
    {
        Raise("CDataSnapshot::SetStorageItem", 1);
        return false;
    }
    auto it = m_records.find(key);
    if (it != m_records.end())
    {
        // Storing the tree the record already holds must not go through the delete below, as the
        // record would take the tree with it. The version and type may have changed with the
        // content, so both are reset to -1.
        if (it->second->GetNode() == tree)
        {
            it->second->m_dataVersion = -1;
            it->second->m_objType = -1;
            return true;
        }
        delete it->second;
        m_records.erase(it);
    }
    m_records.emplace(key, new SDataRecord(key, tree, this));
    return true;
}

// Text that does not parse still makes a record and returns true; that record has no node, so
// loading an object from it fails later.
bool CDataSnapshot::SetStorageItem(const char* key, const std::string& text)
{
    if (key == nullptr)
    {
        Raise("CDataSnapshot::SetStorageItem", 1);
        return false;
    }
    cJSON* tree = cJSON_ParseWithLength(text.data(), text.size());
    SetStorageItem(key, tree);
    // The key is known not to be null, so the call above has stored a record and this lookup finds
    // it.
    SDataRecord* record = m_records[key];
    // The default for values that are not objects: they carry no version member and count as
    // current.
    record->m_dataVersion = CurrentVersion();
    if (IsObject(tree))
    {
        // Only an object can hold the version and type members. They are copied into the record,
        // where the object loads by key compare them.
        CObjectItemHandler handler(nullptr, tree, this, false);
        record->m_dataVersion = handler.GetDataVersion();
        record->m_objType = handler.GetObjType();
    }
    return true;
}

// The record stays with the snapshot and ends when its key is stored again or the snapshot is
// cleared. An unknown key gives null silently, a null key also raises.
CDataSnapshot::SDataRecord* CDataSnapshot::GetStorageItem(const char* key) const
{
    if (key == nullptr)
    {
        Raise("CDataSnapshot::GetStorageItem", 5);
        return nullptr;
    }
    auto it = m_records.find(key);
    return it != m_records.end() ? it->second : nullptr;
}

namespace
{
// SetStorageItem does not take a refused value, so it is deleted here. This lets the SaveKeyData
// methods create their node before the key has been checked.
bool StoreValue(CDataSnapshot& snapshot, const char* key, cJSON* value)
{
    if (snapshot.SetStorageItem(key, value))
        return true;
    cJSON_Delete(value);
    return false;
}
} // namespace

bool CDataSnapshot::SaveKeyData(const char* key, bool value)
{
    // The bare value becomes the root of the record, with no version or type member beside it.
    return StoreValue(*this, key, cJSON_CreateBool(value));
}

bool CDataSnapshot::SaveKeyData(const char* key, int value)
{
    return StoreValue(*this, key, cJSON_CreateNumber(value));
}

bool CDataSnapshot::SaveKeyData(const char* key, float value)
{
    return StoreValue(*this, key, cJSON_CreateNumber(static_cast<double>(value)));
}

bool CDataSnapshot::SaveKeyData(const char* key, const char* value)
{
    return StoreValue(*this, key, cJSON_CreateString(value != nullptr ? value : ""));
}

bool CDataSnapshot::SaveKeyData(const char* key, const std::string& value)
{
    return SaveKeyData(key, value.c_str());
}

// True means the key exists, even if its value is of another kind; the output is then false and
// not the default. The default is for unknown keys.
bool CDataSnapshot::LoadKeyData(const char* key, bool& out, bool def) const
{
    out = def;
    const SDataRecord* record = GetStorageItem(key);
    if (record == nullptr)
        return false;
    out = IsTrue(record->GetNode()) != 0;
    return true;
}

bool CDataSnapshot::LoadKeyData(const char* key, int& out, int def) const
{
    out = def;
    const SDataRecord* record = GetStorageItem(key);
    if (record == nullptr)
        return false;
    // The number test keeps out the true-as-1 rule of ReadInt, so a stored true reads as 0 here,
    // unlike a member read with LoadProperty.
    out = IsNumber(record->GetNode()) ? ReadInt(record->GetNode()) : 0;
    return true;
}

bool CDataSnapshot::LoadKeyData(const char* key, float& out, float def) const
{
    out = def;
    const SDataRecord* record = GetStorageItem(key);
    if (record == nullptr)
        return false;
    out = IsNumber(record->GetNode()) ? NumberToFloat(record->GetNode()) : 0.0f;
    return true;
}

bool CDataSnapshot::LoadKeyData(const char* key, std::string& out, const std::string& def) const
{
    out = def;
    const SDataRecord* record = GetStorageItem(key);
    if (record == nullptr)
        return false;
    // A value of another kind leaves the default in place but still counts as found.
    if (IsString(record->GetNode()))
        out = record->GetNode()->valuestring;
    return true;
}

// The tree is filled before it is stored, so a failed save leaves any earlier record under the key
// as it was.
bool CDataSnapshot::SaveKeyObject(const IStorableObject& object)
{
    const char* key = object.GetStorageKey();
    cJSON* tree = cJSON_CreateObject();
    CObjectItemHandler handler(key, tree, this, false);
    if (!object.SaveToSnapshot(handler))
    {
        cJSON_Delete(tree);
        return false;
    }
    cJSON_AddItemToObject(tree, kVersionMember, cJSON_CreateNumber(CurrentVersion()));
    if (object.GetStorableObjType() != -1)
        cJSON_AddItemToObject(tree, kTypeMember, cJSON_CreateNumber(object.GetStorableObjType()));
    // This fails when the object has no storage key. The tree was not taken over then and has to
    // be deleted here.
    if (!SetStorageItem(key, tree))
    {
        cJSON_Delete(tree);
        return false;
    }
    return true;
}

bool CDataSnapshot::SaveKeyObject(const IStorableObject* object)
{
    return object != nullptr && SaveKeyObject(*object);
}

// The record is stored with just its header members, and the caller fills it afterwards through
// the returned view. The view holds until the key is stored again.
CDataSnapshot::CObjectItemHandler CDataSnapshot::SaveKeyObject(const char* key, int objType)
{
    if (key == nullptr)
    {
        Raise("CDataSnapshot::SaveKeyObject", 1);
        return CObjectItemHandler(nullptr, nullptr, this, false);
    }
    cJSON* tree = cJSON_CreateObject();
    cJSON_AddItemToObject(tree, kVersionMember, cJSON_CreateNumber(CurrentVersion()));
    if (objType != -1)
        cJSON_AddItemToObject(tree, kTypeMember, cJSON_CreateNumber(objType));
    // The result can be ignored because a null key, the one cause of failure, was ruled out above.
    SetStorageItem(key, tree);
    return CObjectItemHandler(key, tree, this, false);
}

// Works on a deep copy, so a fix that fails halfway leaves the record with its old tree and
// version. On success the copy becomes the record's tree, and handlers to the old one must not be
// used any more.
bool CDataSnapshot::_FixRecord(SDataRecord& record, int objType)
{
    cJSON* copy = cJSON_Duplicate(record.GetNode(), 1);
    CObjectItemHandler handler(record.GetDataKey(), copy, record.GetSnapshot(), false);
    if (copy == nullptr || !FixObjectData(objType, record.m_dataVersion, handler))
    {
        cJSON_Delete(copy);
        return false;
    }
    record.ReplaceTree(handler.GetNode()); // a fix may have replaced the root
    // Marks the record as current so that the next load does not run the fix again.
    record.m_dataVersion = CurrentVersion();
    return true;
}

// Fix, type check and read happen in this order, and each must succeed. Every failure ends in a
// raise of code -1; a failed fix raises 6 and a wrong type raises 2 before it. An unknown key
// gives just the -1.
bool CDataSnapshot::LoadKeyObject(IStorableObject& object, const std::string& owner)
{
    const char* where = "CDataSnapshot::LoadKeyObject";
    const char* key = object.GetStorageKey();
    if (key == nullptr)
    {
        Raise(where, 1);
        Raise(where, -1);
        return false;
    }
    auto it = m_records.find(key);
    if (it != m_records.end())
    {
        SDataRecord& record = *it->second;
        if (!record.GetValueObject().IsEmpty())
        {
            bool fixFailed = false;
            // The fix is chosen by the type of the object being loaded, not by the one in the
            // record, as the types are compared only afterwards. A record at version 3 with a
            // current version of 5 goes through it once; one at 5 skips it.
            if (record.m_dataVersion < CurrentVersion() && !_FixRecord(record, object.GetStorableObjType()))
            {
                VexaLogger("FATAL", "Unable to fix old data version[%d] for data key[%s]",
                           record.m_dataVersion, key);
                Raise(where, 6);
                fixFailed = true;
            }
            if (record.m_objType != object.GetStorableObjType())
            {
                VexaLogger("FATAL", "Invalid type [%d] for data key[%s], expected [%d]", record.m_objType,
                           key, object.GetStorableObjType());
                Raise(where, 2);
            }
            else if (!fixFailed)
            {
                CObjectItemHandler handler = record.GetValueObject();
                if (object.LoadFromOwner(owner, handler))
                    return true;
            }
        }
    }
    Raise(where, -1);
    return false;
}

bool CDataSnapshot::LoadKeyObject(IStorableObject* object, const std::string& owner)
{
    if (object == nullptr)
    {
        Raise("CDataSnapshot::LoadKeyObject", 5);
        return false;
    }
    return LoadKeyObject(*object, owner);
}

// Gives raw access: no version fix and no type check take place. An unknown key returns an empty
// handler that still carries the key, without raising.
CDataSnapshot::CObjectItemHandler CDataSnapshot::LoadKeyObject(const char* key)
{
    if (key == nullptr)
    {
        Raise("CDataSnapshot::LoadKeyObject", 5);
        return CObjectItemHandler(nullptr, nullptr, this, false);
    }
    auto it = m_records.find(key);
    if (it == m_records.end())
        return CObjectItemHandler(key, nullptr, this, false);
    return CObjectItemHandler(key, it->second->GetNode(), this, false);
}

// Here the class comes from the record, so its stored type picks both the fix and the object to
// create. An unknown key or a value without an object gives null. The new object belongs to the
// caller, and a false from its LoadFromSnapshot is not reported.
IStorableObject* CDataSnapshot::InstanceKeyObject(const char* key)
{
    const char* where = "CDataSnapshot::InstanceKeyObject";
    SDataRecord* record = GetStorageItem(key);
    if (record == nullptr || record->GetValueObject().IsEmpty())
        return nullptr;
    if (record->m_dataVersion < CurrentVersion() && !_FixRecord(*record, record->m_objType))
    {
        VexaLogger("ERROR", "Unable to fix old data version[%d] for data key[%s]", record->m_dataVersion,
                   key);
        Raise(where, 6);
        Raise(where, -1);
        return nullptr;
    }
    // Runs after the fix but uses the type noted in the record, so a type member changed by the
    // fix does not alter the class.
    IStorableObject* object = _CreateObject(record->m_objType);
    if (object == nullptr)
    {
        Raise(where, 5);
        return nullptr;
    }
    object->LoadFromSnapshot(record->GetValueObject());
    return object;
}

void CDataSnapshot::RegisterObjFactory(const TObjFactory& factory)
{
    ms_objFactory = factory;
}

// There is one fix per type: a later registration replaces the earlier one, so a single fix has to
// cope with every old version it is handed.
void CDataSnapshot::RegisterDataFix(int objType, const TDataFix& fix)
{
    ms_dataFixMap[objType] = fix;
}

// Afterwards old records are no longer converted but accepted as they are, as FixObjectData
// describes.
void CDataSnapshot::UnRegisterAllDataFixes()
{
    ms_dataFixMap.clear();
}

// A type without a bound fix counts as a success: its layout is taken as unchanged. A record at
// version 3 is then accepted as it stands and marked with the current version.
bool CDataSnapshot::FixObjectData(int objType, int dataVersion, CObjectItemHandler& handler)
{
    auto it = ms_dataFixMap.find(objType);
    if (it == ms_dataFixMap.end() || !it->second.IsBound())
        return true;
    return it->second(dataVersion, handler);
}

// Null means that no factory is bound or that it made nothing for this type, so callers test the
// result before loading into it.
IStorableObject* CDataSnapshot::_CreateObject(int objType)
{
    return ms_objFactory.IsBound() ? ms_objFactory(objType) : nullptr;
}
