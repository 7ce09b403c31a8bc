// The card carousel as a card view sees it: whether the carousel takes input. The carousel's
// rows, selection and swipes are not built yet; a view only asks this of its owner.
#pragma once

class CCardFlow
{
public:
    virtual ~CCardFlow() = default;
    bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    bool m_enabled = true;
};
