// What every text label offers: its string.
#pragma once

#include <string>

namespace kengine
{
class LabelProtocol
{
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const char* text) = 0;
    virtual const char* getString() const = 0;
    void setString(const std::string& text) { setString(text.c_str()); }
};
} // namespace kengine
