// The league widgets of the statistics screen: the head-to-head table and the streak row.
#include "view/screens/prematch/MatchStatistics.h"

#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "system/Utils.h"

#include "kengine/Sprite.h"

#include <cstring>
#include <string>

using layoutmembers::Bind;
using layoutmembers::Is;

namespace
{
// A null list or a column past its end reads as 0: for {4, 1}, column 2 fails 2 < 2 and gives 0.
// The column must not be negative, since only the upper end is tested.
int Column(const std::vector<int>* values, int column)
{
    return values != nullptr && column < static_cast<int>(values->size()) ? (*values)[column] : 0;
}

// Uses find because operator[] would insert a null entry for a missing key and does not compile on
// a const map. A key that is not in the map gives null.
template <class T> T* Find(const std::map<int, T*>& map, int key)
{
    auto it = map.find(key);
    return it != map.end() ? it->second : nullptr;
}
} // namespace

// ---------------------------------------------------------------- head-to-head table

CHistoricChart::~CHistoricChart()
{
    End();
}

bool CHistoricChart::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type gives null here, and the table then shows zeros instead of failing.
    const auto* record = dynamic_cast<const THCInitInfo*>(&info);
    SetLocalizedText(m_historico, "##IDS_PREVIOPARTIDO_HIST##");
    SetLocalizedText(m_captions[0], "##IDS_PREVIOPARTIDO_WON##");
    SetLocalizedText(m_captions[1], "##IDS_PREVIOPARTIDO_TIED##");
    SetLocalizedText(m_captions[2], "##IDS_PREVIOPARTIDO_LOST##");
    SetLocalizedText(m_tu, "##IDS_PREVIOPARTIDO_YOU##");
    SetLocalizedText(m_rivalCaption, "##IDS_PREVIOPARTIDO_RIVAL##");
    for (int column = 0; column < 3; ++column)
    {
        SetText(m_player[column], Utils::ToString(Column(record != nullptr ? record->player : nullptr, column)));
        SetText(m_rival[column], Utils::ToString(Column(record != nullptr ? record->rival : nullptr, column)));
    }
    return IsInitialised();
}

const CBaseCCBLayer::TMemberTable* CHistoricChart::GetMemberTable() const
{
    // Built on the first call and shared by all charts: the entries are made from member pointers,
    // not from addresses inside one object, so the returned table does not depend on this
    // instance.
    static const TMemberTable kMembers = []
    {
        static const char* const kPlayer[3] = {"winsPlayer_lbl", "drawPlayer_lbl", "losePlayer_lbl"};
        static const char* const kRival[3] = {"winsOpponent_lbl", "drawOpponent_lbl", "loseOpponent_lbl"};
        static const char* const kCaptions[3] = {"wins_lbl", "draws_lbl", "lose_lbl"};
        TMemberTable members = {
            Member("historico_lbl", &CHistoricChart::m_historico),
            Member("tu_lbl", &CHistoricChart::m_tu),
            Member("rival_lbl", &CHistoricChart::m_rivalCaption),
        };
        // The index ties a label to its column: 0 won, 1 drawn, 2 lost, the order in which Init
        // reads the lists. The three name arrays must keep that order, or numbers would appear
        // under the wrong caption.
        for (std::size_t column = 0; column < 3; ++column)
        {
            members.push_back(Member(kPlayer[column], &CHistoricChart::m_player, column));
            members.push_back(Member(kRival[column], &CHistoricChart::m_rival, column));
            members.push_back(Member(kCaptions[column], &CHistoricChart::m_captions, column));
        }
        return members;
    }();
    return &kMembers;
}

// ---------------------------------------------------------------- streak row

CStreakIndicator::~CStreakIndicator()
{
    End();
}

bool CStreakIndicator::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSIInitInfo*>(&info);
    SetLocalizedText(m_equipo01, "##IDS_PREVIOPARTIDO_RACHA##");
    SetLocalizedText(m_equipo02, "##IDS_PREVIOPARTIDO_RACHA##");
    SetLocalizedText(m_today, "##IDS_PREVIOPARTIDO_TODAY##");
    // Today's match has two labels of its own outside the maps, so _ApplyQueue does not write over
    // the question marks.
    SetText(m_tDay0, "?");
    SetText(m_rDay0, "?");
    _ApplyQueue(record != nullptr ? record->player : nullptr, m_tDays, m_tSprites);
    _ApplyQueue(record != nullptr ? record->rival : nullptr, m_rDays, m_rSprites);
    return IsInitialised();
}

// Entry i goes to the label and the sprite of key i. A queue of {2, 0} writes keys 0 and 1 and
// leaves keys 2 to 4 as they were; a null queue leaves the whole row untouched.
void CStreakIndicator::_ApplyQueue(const std::deque<int>* queue, const std::map<int, CShadowLabel*>& labels,
                                   const std::map<int, kengine::Sprite*>& sprites)
{
    if (queue == nullptr)
        return;
    // A strike record keeps five results; a longer queue from a save shows its first five.
    for (int i = 0; i < kResults && i < static_cast<int>(queue->size()); ++i)
        Applyresult((*queue)[i], Find(labels, i), Find(sprites, i));
}

// Picks text and colour first and touches the widgets only after the switch, so an unexpected
// value returns with both unchanged.
void CStreakIndicator::Applyresult(int result, CShadowLabel* label, kengine::Sprite* sprite)
{
    const char* text = nullptr;
    RgbColor colour;
    switch (result)
    {
    case 0:
        text = "##IDS_PREVIOPARTIDO_L##";
        colour = Utils::GetRedLightColor();
        break;
    case 1:
        text = "##IDS_PREVIOPARTIDO_D##";
        colour = Utils::GetYellowLightColor();
        break;
    case 2:
        text = "##IDS_PREVIOPARTIDO_W##";
        colour = Utils::GetGreenLightColor();
        break;
    case -1:
        text = "";
        colour = RgbColor{60, 60, 60};
        break;
    default:
        return;
    }
    // The empty text of -1 is not a localization key, so it skips the lookup. The pointer cannot
    // be null here, because the default case has already returned.
    SetText(label, *text != '\0' ? popupopener::Localized(text) : std::string());
    if (sprite != nullptr)
        sprite->setColor(colour);
}

CShadowLabel* CStreakIndicator::GetPlayerLabel(int key) const
{
    return Find(m_tDays, key);
}

kengine::Sprite* CStreakIndicator::GetPlayerSprite(int key) const
{
    return Find(m_tSprites, key);
}

CShadowLabel* CStreakIndicator::GetRivalLabel(int key) const
{
    return Find(m_rDays, key);
}

kengine::Sprite* CStreakIndicator::GetRivalSprite(int key) const
{
    return Find(m_rSprites, key);
}

const CBaseCCBLayer::TMemberTable* CStreakIndicator::GetMemberTable() const
{
    // "tDay1" .. "tDay5" are keys 0 to 4 (the same for "rDay", "td" and "rd").
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("equipo01", &CStreakIndicator::m_equipo01),
            Member("equipo02", &CStreakIndicator::m_equipo02),
            Member("today", &CStreakIndicator::m_today),
            Member("tDay0", &CStreakIndicator::m_tDay0),
            Member("rDay0", &CStreakIndicator::m_rDay0),
        };
        // Key 0 binds to the names that end in 1, so "tDay1" shows the most recent result and
        // "tDay5" the oldest of the five. A larger kResults would also need more names in the
        // layout.
        for (int key = 0; key < kResults; ++key)
        {
            const std::string number = std::to_string(key + 1);
            members.push_back(Member("tDay" + number, &CStreakIndicator::m_tDays, key));
            members.push_back(Member("rDay" + number, &CStreakIndicator::m_rDays, key));
            members.push_back(Member("td" + number, &CStreakIndicator::m_tSprites, key));
            members.push_back(Member("rd" + number, &CStreakIndicator::m_rSprites, key));
        }
        return members;
    }();
    return &kMembers;
}
