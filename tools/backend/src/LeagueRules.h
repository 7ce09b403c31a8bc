// What the league rules share with the other records' (the policies are in RecordPolicies.h, the
// table in RecordTables.cpp).
#pragma once

#include "RecordTable.h"

namespace backend
{
// The index of the user's own club in a league (a human club under his user id), or -1.
int ClubOf(const cJSON* league, const std::string& userId);
} // namespace backend
