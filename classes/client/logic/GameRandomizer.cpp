/*
 * Turns draws of one generator into chances, ranges and weighted choices. The weighted choices and
 * the list draw go through the range methods, so the generator's state fixes the whole run of
 * results. The constructor starts from a constant state, which Init replaces with the clock.
 */
#include "logic/GameRandomizer.h"

#include "system/core/VexaLogger.h"

#include <cstdint>
#include <ctime>

CGameRandomizer* CGameRandomizer::ms_pInstance = nullptr;

CGameRandomizer::CGameRandomizer() : m_random(kInitialState)
{
    ms_pInstance = this;
}

CGameRandomizer::~CGameRandomizer()
{
    End();
    // A randomizer created later may have taken the pointer over; only the current holder clears
    // it.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CGameRandomizer::Init(const TInitInfo&)
{
    End();
    m_initialised = true;
    m_random.SetState(static_cast<uint32_t>(std::time(nullptr)));
    return true;
}

void CGameRandomizer::End()
{
    m_initialised = false;
}

bool CGameRandomizer::RandomBool(int percent)
{
    return m_random.getRand() % 101 < percent;
}

int CGameRandomizer::RandomInteger(int a, int b)
{
    // For (3, 1) lo is 1 and hi is 3; a draw of 7 gives 7 % 3 = 1, so the result is 2.
    const int64_t lo = a < b ? a : b;
    const int64_t hi = a < b ? b : a;
    const int64_t d = m_random.getRand();
    // Wide arithmetic: hi - lo + 1 overflows an int for the widest ranges.
    return static_cast<int>(lo + d % (hi - lo + 1));
}

float CGameRandomizer::RandomFloat(float a, float b)
{
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    const float d = static_cast<float>(m_random.getRand());
    return lo + (hi - lo) * d / static_cast<float>(CRandom::kMaxRand);
}

int CGameRandomizer::RandomSelect(const std::map<int, float>& weights)
{
    float total = 0.0f;
    for (const auto& entry : weights)
        total += entry.second;
    // Drawn before the empty test, so that an empty map uses up a draw too. With weights 2 and 3
    // the total is 5: r = 1.5 takes the first id, r = 2.5 the second.
    const float r = RandomFloat(0.0f, total);
    if (weights.empty())
        return 0;
    float running = 0.0f;
    for (const auto& entry : weights)
    {
        running += entry.second;
        if (running >= r)
            return entry.first;
    }
    // Rounding of the draw may leave r just above the last running total.
    return weights.rbegin()->first;
}

int CGameRandomizer::RandomSelect(const float* weights, std::size_t n)
{
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        total += weights[i];
    const float r = RandomFloat(0.0f, total);
    if (n == 0)
        return 0;
    float running = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        running += weights[i];
        if (running >= r)
            return static_cast<int>(i);
    }
    return static_cast<int>(n - 1);
}

template <typename T> T CGameRandomizer::RandomSelectAndCosumId(std::vector<T>& ids)
{
    if (ids.empty())
    {
        VexaLogger("ERROR", "CGameRandomizer::RandomSelectAndCosumId: empty list");
        return T();
    }
    const int index = RandomInteger(0, static_cast<int>(ids.size()) - 1);
    const T id = ids[static_cast<std::size_t>(index)];
    ids.erase(ids.begin() + index);
    return id;
}

// The template's body is in this file, so a further element type needs its own line here.
template int CGameRandomizer::RandomSelectAndCosumId<int>(std::vector<int>& ids);
