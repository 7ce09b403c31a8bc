// What the association rules share with the other records' (the policies are in
// RecordPolicies.h, the table in RecordTables.cpp).
#pragma once

#include "RecordTable.h"

namespace backend
{
// After an association's write was stored: an officer who removed himself is noted, so that he
// may set the lists of the association and its chat while he leaves (HasJustLeftAsOfficer).
void NoteAssociationWrite(const Write& w);
bool HasJustLeftAsOfficer(Db& db, const std::string& assocId, const std::string& user);
} // namespace backend
