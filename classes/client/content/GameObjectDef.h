// Base of every design definition: one row of a design table, built by the content manager,
// read-only for the rest of the game.
#pragma once

#include "server/DataSnapshot.h"

#include <cjson/cJSON.h>

#include <string>

class CGameObjectDef
{
public:
    CGameObjectDef() = default;
    virtual ~CGameObjectDef() = default;
    CGameObjectDef(const CGameObjectDef&) = delete;
    CGameObjectDef& operator=(const CGameObjectDef&) = delete;

    // Reads "ID" (-1 when absent) and "label" (empty when absent or not a string). True for
    // every JSON object, false for anything else.
    virtual bool LoadFromJSON(cJSON* element);
    // A new object owned by the caller: "ID", then "label" only when not empty.
    virtual cJSON* SaveToJSON() const;
    // Quick consistency check of the row itself; the base accepts everything.
    virtual bool Validate(std::string& errors) const;
    // Full check, appending one line per problem; the base runs the most derived Validate.
    virtual bool FullValidate(std::string& errors) const;

    // The handler through which the keys of a row are read; it does not own the row.
    static CDataSnapshot::CObjectItemHandler RowOf(cJSON* element)
    {
        return CDataSnapshot::CObjectItemHandler(nullptr, element, nullptr, false);
    }

    int GetID() const { return m_id; }
    const std::string& GetLabel() const { return m_label; }

protected:
    int m_id = -1;
    std::string m_label;
};
