// Other players' chat records as the storage manager reads them: the entity text loads into a
// room, an association chat and a private chat; what each writes reads back with the same lines,
// none longer than a message may be and no more than the cap.
#include "FuzzInput.h"

#include "data/AssocChatData.h"
#include "data/ChatData.h"
#include "server/VexaStorageMgr.h"
#include "system/Utils.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <string>

namespace
{
std::string Print(const IStorableObject& object)
{
    CDataSnapshot::CObjectItemHandler handler(object);
    char* text = cJSON_PrintUnformatted(handler.GetNode());
    const std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

const CChatMsgData& Deref(const CChatMsgData& message)
{
    return message;
}
const CChatMsgData& Deref(const CChatMsgData* message)
{
    return *message;
}

template <class TList> void CheckLines(const TList& lines)
{
    if (lines.size() > static_cast<size_t>(ChatLines::MaxChatLines()))
        abort(); // more lines than the cap
    for (const auto& line : lines)
        if (Utils::CountCodePoints(Deref(line).GetText()) > CChatMsgData::kMaxTextLength ||
            Utils::CountCodePoints(Deref(line).GetNick()) > CChatMsgData::kMaxNickLength)
            abort(); // a text longer than a message may be
}

template <class T> void RoundTrip(const std::string& text)
{
    T record;
    if (!CVexaStorageMgr::LoadObjectFromText(record, CGameObjectData::kTransientOwner, text))
        return;
    CheckLines(record.GetMessages());
    T again;
    if (!CVexaStorageMgr::LoadObjectFromText(again, CGameObjectData::kTransientOwner, Print(record)))
        abort(); // what the record wrote does not read back
    if (again.GetMessages().size() != record.GetMessages().size())
        abort(); // lines lost through a save
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzzsupport::Text(data, size);
    RoundTrip<CPrivateChatData>(text);
    RoundTrip<CAssocChatData>(text);
    RoundTrip<CChatData>(text);
    return 0;
}
