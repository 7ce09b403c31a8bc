// Small random sources: CRandom, the framework's linear congruential generator, and RandomRange,
// a bounded draw on the C library's generator.
#pragma once

#include <cstdint>
#include <cstdlib>

class CRandom
{
public:
    explicit CRandom(uint32_t state = 0) : m_state(state) {}

    // state = state * 214013 + 2531011 (mod 2^32); the 15 bits from bit 16, 0..32767.
    int getRand()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7fffu);
    }

    uint32_t GetState() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }

    static const int kMaxRand = 32767;

private:
    uint32_t m_state;
};

// calc() draws lower + rand() % (upper - lower): the upper bound is never drawn. With
// lower >= upper it gives lower.
template <typename T> class RandomRange
{
public:
    RandomRange() = default;
    RandomRange(T lower, T upper) : m_lower(lower), m_upper(upper), m_value(lower) {}

    T calc()
    {
        if (m_lower < m_upper)
            m_value = m_lower + static_cast<T>(std::rand() % (m_upper - m_lower));
        else
            m_value = m_lower;
        return m_value;
    }

    void SetRange(T lower, T upper)
    {
        m_lower = lower;
        m_upper = upper;
    }
    T GetLower() const { return m_lower; }
    T GetUpper() const { return m_upper; }
    T GetValue() const { return m_value; }

private:
    T m_lower = T();
    T m_upper = T();
    T m_value = T();
};
