// The engine's blocking message box. Headless, it is logged and recorded.
#pragma once

#include <string>
#include <vector>

namespace kengine
{
struct MessageBoxRecord
{
    std::string message;
    std::string title;
};

void MessageBox(const char* message, const char* title);

const std::vector<MessageBoxRecord>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();
} // namespace kengine
