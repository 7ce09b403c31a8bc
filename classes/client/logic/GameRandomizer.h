// The one source of random numbers of the game logic. Every call makes exactly one draw of the
// generator, so a sequence of results is reproducible from the seed.
#pragma once

#include "system/core/Random.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class CGameRandomizer
{
public:
    struct TInitInfo
    {
    };

    static const uint32_t kInitialState = 0x12345678u;

    CGameRandomizer();
    virtual ~CGameRandomizer();
    CGameRandomizer(const CGameRandomizer&) = delete;
    CGameRandomizer& operator=(const CGameRandomizer&) = delete;

    // Seeds the generator with the current time in seconds since 1970.
    bool Init(const TInitInfo& info);
    void End();
    bool IsInitialised() const { return m_initialised; }

    // True when the draw modulo 101 is below the percentage.
    bool RandomBool(int percent);
    // lo..hi, both included, whatever the order of the arguments.
    int RandomInteger(int a, int b);
    // lo..hi, both ends reachable.
    float RandomFloat(float a, float b);
    // An id drawn by weight (ascending id order); 0 for an empty map.
    int RandomSelect(const std::map<int, float>& weights);
    // The same draw over the weights of ids 0..n-1, without building a map; 0 when n is 0.
    int RandomSelect(const float* weights, std::size_t n);

    // Ids with their weights in ascending id order: drawn as the map of the same entries is, and
    // kept by its user between draws, so that a draw allocates nothing.
    struct SWeights
    {
        std::vector<int> ids;
        std::vector<float> weights;
        void Clear()
        {
            ids.clear();
            weights.clear();
        }
        void Add(int id, float weight)
        {
            ids.push_back(id);
            weights.push_back(weight);
        }
        bool Empty() const { return ids.empty(); }
    };
    // The id drawn; 0 for an empty list.
    int RandomSelectFrom(const SWeights& list)
    {
        const int index = RandomSelect(list.weights.data(), list.weights.size());
        return list.ids.empty() ? 0 : list.ids[static_cast<std::size_t>(index)];
    }
    // Draws one id, removes it from the list and returns it. An empty list gives T() and no draw.
    template <typename T> T RandomSelectAndCosumId(std::vector<T>& ids);

    // The generator, for seeding from a known state.
    CRandom& GetGenerator() { return m_random; }

    // The randomizer held by the game service (the one alive), or null.
    static CGameRandomizer* GetInstance() { return ms_pInstance; }

private:
    bool m_initialised = false;
    CRandom m_random;
    static CGameRandomizer* ms_pInstance;
};

extern template int CGameRandomizer::RandomSelectAndCosumId<int>(std::vector<int>& ids);
