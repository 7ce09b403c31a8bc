/*
 * Logs message boxes and keeps them in one process-wide list that callers can read back or clear;
 * no window is opened here.
 */
#include "kengine/MessageBox.h"

#include "kengine/Log.h"

namespace kengine
{
namespace
{
std::vector<MessageBoxRecord>& Records()
{
    static std::vector<MessageBoxRecord> records;
    return records;
}
} // namespace

void MessageBox(const char* message, const char* title)
{
    // A null message or title is recorded as empty text.
    MessageBoxRecord record{message != nullptr ? message : "", title != nullptr ? title : ""};
    Log("MessageBox [%s]: %s", record.title.c_str(), record.message.c_str());
    Records().push_back(std::move(record));
}

const std::vector<MessageBoxRecord>& RecordedMessageBoxes() { return Records(); }
void ClearRecordedMessageBoxes() { Records().clear(); }
} // namespace kengine
