// Pieces of the city, task, quest and guide tests: fixture tables by directory and a fake
// source of time bonuses.
#pragma once

#include "DefsTestSupport.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace contenttest
{
// The named tables of one fixture directory, as downloaded tables.
inline std::map<std::string, std::string> DirTables(const std::string& dir,
                                                    std::initializer_list<const char*> names)
{
    std::map<std::string, std::string> tables;
    for (const char* name : names)
        tables[name] = ReadFixture(dir + "/" + name);
    return tables;
}

// Improvements by property, modifiers by ambit and by property, and the clock; records what
// was asked, in order.
class FakeTimeBonusSource : public ITaskTimeBonusSource
{
public:
    FakeTimeBonusSource() { CTaskDef::SetTimeBonusSource(this); }
    ~FakeTimeBonusSource() override { CTaskDef::SetTimeBonusSource(nullptr); }
    FakeTimeBonusSource(const FakeTimeBonusSource&) = delete;
    FakeTimeBonusSource& operator=(const FakeTimeBonusSource&) = delete;

    std::pair<int, int> GetTimeImprovement(int property) const override
    {
        asked.push_back("improvement " + std::to_string(property));
        auto found = improvements.find(property);
        return found == improvements.end() ? std::pair<int, int>(0, 0) : found->second;
    }
    int FindActiveModifiers(int ambit, std::vector<CModifierDef::TActiveModifier>& out) const override
    {
        asked.push_back("ambit " + std::to_string(ambit));
        return Append(byAmbit, ambit, out);
    }
    int FindActiveModifiersWithProperty(int property,
                                        std::vector<CModifierDef::TActiveModifier>& out) const override
    {
        asked.push_back("property " + std::to_string(property));
        return Append(byProperty, property, out);
    }
    long long GetGameTime() const override { return now; }

    std::map<int, std::pair<int, int>> improvements;
    std::map<int, std::vector<CModifierDef::TActiveModifier>> byAmbit;
    std::map<int, std::vector<CModifierDef::TActiveModifier>> byProperty;
    long long now = 100000;
    mutable std::vector<std::string> asked;

private:
    static int Append(const std::map<int, std::vector<CModifierDef::TActiveModifier>>& from, int key,
                      std::vector<CModifierDef::TActiveModifier>& out)
    {
        auto found = from.find(key);
        if (found == from.end())
            return 0;
        out.insert(out.end(), found->second.begin(), found->second.end());
        return static_cast<int>(found->second.size());
    }
};
} // namespace contenttest
