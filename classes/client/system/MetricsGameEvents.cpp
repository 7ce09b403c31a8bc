/*
 * Turns game happenings into metric records with two outputs. SaveToMemento writes named
 * properties for the backend form, and SaveToGA fills an analytics event whose id is a list of
 * parts joined by ":". Design records share one SaveToGA and supply only their id through
 * GetDesignId, while the session and currency records build their events themselves. Numeric codes
 * become labels through small tables indexed by value, so the order of a table is part of the data
 * sent. The two outputs do not always carry the same values.
 */
#include "system/MetricsGameEvents.h"

#include "system/AdsMgr.h"
#include "system/Utils.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/GameScene.h"

#include <algorithm>
#include <cstdio>

namespace MetricsGameEvents
{
// Puts a ":" after the first character of the compacted label, so the label fills two id parts: a
// compacted "WELCOME" gives "W:ELCOME" and a lone "A" gives "A:". An empty label still yields the
// separator.
std::string SplitTutorialLabel(const std::string& label)
{
    const std::string compact = Utils::CompactString(label, 32);
    if (compact.empty())
        return ":";
    // The first character may span several bytes.
    const unsigned char lead = static_cast<unsigned char>(compact[0]);
    // The lead byte of a UTF-8 sequence tells its length, so "ÑU", which starts with 0xC3, splits
    // as "Ñ:U" and not in the middle of the letter.
    std::size_t first = 1;
    if (lead >= 0xF0)
        first = 4;
    else if (lead >= 0xE0)
        first = 3;
    else if (lead >= 0xC0)
        first = 2;
    // Text that ends inside a sequence would put first past the end, and substr throws for such a
    // position.
    first = std::min(first, compact.size());
    return compact.substr(0, first) + ":" + compact.substr(first);
}

std::string TopLayerClassName(const CGameScene* scene)
{
    if (scene == nullptr)
        return std::string();
    // A null layer and a layer of another class both give the empty name, which
    // SGameMetricDataEndSession::SaveToGA reports as "UNKNOWN".
    const auto* layer = dynamic_cast<const CBaseCCBLayer*>(scene->GetCurrentLayer());
    return layer != nullptr ? layer->GetCCBClassName() : std::string();
}

namespace
{
template <size_t N> const char* Label(const char* const (&labels)[N], int value, const char* outside)
{
    // N comes from the array itself, so the range check follows the table when labels are added.
    // For the card categories, 3 gives "GOLD" and 5 gives "INVALID".
    return value >= 0 && value < static_cast<int>(N) ? labels[value] : outside;
}
} // namespace

const char* GetCardCategoryLabel(int category)
{
    static const char* const kLabels[] = {"BASIC", "BRONZE", "SILVER", "GOLD", "DIAMOND"};
    return Label(kLabels, category, "INVALID");
}

const char* GetDifficultyLabel(int difficulty)
{
    static const char* const kLabels[] = {"TRIVIAL", "EASY", "MID", "HARD", "EXTREME"};
    return Label(kLabels, difficulty, "INVALID");
}

const char* GetDuelTypeLabel(int duelType)
{
    static const char* const kLabels[] = {"RECOMMENDED", "SEARCHED", "REVENGE"};
    return Label(kLabels, duelType, "INVALID");
}

const char* GetMatchResultLabel(int result)
{
    // The index is the result value: 0 is a loss, 1 a draw and 2 a win.
    static const char* const kLabels[] = {"LOSE", "DRAW", "WIN"};
    return Label(kLabels, result, "INVALID");
}

const char* GetAdZoneLabel(int zone)
{
    return AdType::GetZoneLabel(zone);
}

const char* GetQuestScopeLabel(int scope)
{
    static const char* const kLabels[] = {"ACHIEVEMENT", "TUTORIAL", "LEARN",    "CITY",
                                          "ECONOMIC",    "SPORTS",   "MARKETING"};
    return Label(kLabels, scope, "INVALID");
}
} // namespace MetricsGameEvents

namespace
{
std::string Decimal(int value)
{
    // Numbers are handed to SaveProperty as text, so 12 is saved as "12".
    return std::to_string(value);
}
} // namespace

SGameMetricDataInitSession::SGameMetricDataInitSession(int playerXP, int playerLevel, int leagueDefId,
                                                       int numSessionsStarted, bool tutorialRunning,
                                                       const std::string& tutorialAction)
    : CMetricsMgr::SGameMetric("init_session"), m_nPlayerXP(playerXP), m_nPlayerLevel(playerLevel),
      m_nLeagueDefId(leagueDefId), m_nNumSessionsStarted(numSessionsStarted),
      m_bTutorialRunning(tutorialRunning), m_strTutorialAction(tutorialAction)
{
}

// The tutorial state is left out here; it reaches only the analytics event.
void SGameMetricDataInitSession::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                               CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("playerXP", Decimal(m_nPlayerXP));
    customData.SaveProperty("playerLevel", Decimal(m_nPlayerLevel));
    // The value under "leagueCategory" is the league definition id, not a label.
    customData.SaveProperty("leagueCategory", Decimal(m_nLeagueDefId));
    customData.SaveProperty("numSessionsStarted", Decimal(m_nNumSessionsStarted));
}

GA::Event* SGameMetricDataInitSession::SaveToGA()
{
    m_event.eventId = m_strType;
    // During the tutorial, an action compacted to "START" gives "init_session:TUTO:S:TART";
    // otherwise the id is the bare type name.
    if (m_bTutorialRunning)
        m_event.eventId += ":TUTO:" + MetricsGameEvents::SplitTutorialLabel(m_strTutorialAction);
    m_event.value = 0.0f;
    // The pointer refers to m_event itself, not to a new object, so the caller must not delete it,
    // and the next SaveToGA on this record overwrites its contents.
    return &m_event;
}

SGameMetricDataEndSession::SGameMetricDataEndSession(float sessionLength, bool tutorialRunning,
                                                     const std::string& tutorialAction,
                                                     const std::string& topLayerClass)
    : CMetricsMgr::SGameMetric("end_session"), m_fSessionLength(sessionLength),
      m_bTutorialRunning(tutorialRunning), m_strTutorialAction(tutorialAction),
      m_strTopLayerClass(topLayerClass)
{
}

void SGameMetricDataEndSession::SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                                              CDataSnapshot::CObjectItemHandler&) const
{
    char text[64];
    // The width of 6 pads short values with blanks in front: 75.5 becomes " 75.50" and 1234.5
    // becomes "1234.50". Even the largest finite float needs only 42 characters, so the buffer is
    // large enough.
    std::snprintf(text, sizeof(text), "%6.2f", static_cast<double>(m_fSessionLength));
    standardData.SaveProperty("session_length", text);
}

GA::Event* SGameMetricDataEndSession::SaveToGA()
{
    m_event.eventId = m_strType;
    // Exactly one tail is added: the tutorial step while the tutorial runs, else the top layer.
    // Without a layer name the id is "end_session:LAYER:UNKNOWN".
    if (m_bTutorialRunning)
        m_event.eventId += ":TUTO:" + MetricsGameEvents::SplitTutorialLabel(m_strTutorialAction);
    else
        m_event.eventId +=
            ":LAYER:" + (m_strTopLayerClass.empty() ? std::string("UNKNOWN") : m_strTopLayerClass);
    m_event.value = m_fSessionLength;
    return &m_event;
}

// --- Design records ---------------------------------------------------------------------------

using namespace MetricsGameEvents;

GA::Event* SGameMetricDesign::SaveToGA()
{
    // The design id replaces the type name here: m_strType goes to the backend form, while the
    // analytics event is known only by what GetDesignId returns.
    m_event.eventId = GetDesignId();
    m_event.value = GetDesignValue();
    return &m_event;
}

SGameMetricDataQuestCompleted::SGameMetricDataQuestCompleted(int questDefId, int scope, bool recommended,
                                                             float totalSessionLength)
    : SGameMetricDesign("kva_quest_completed"), m_nQuestDefId(questDefId), m_nScope(scope),
      m_bRecommended(recommended), m_fTotalSessionLength(totalSessionLength)
{
}

void SGameMetricDataQuestCompleted::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                                  CDataSnapshot::CObjectItemHandler& customData) const
{
    // The scope is not saved here; it appears only in the design id.
    customData.SaveProperty("questDefId", Decimal(m_nQuestDefId));
    customData.SaveProperty("recommended", m_bRecommended ? "TRUE" : "FALSE");
}

std::string SGameMetricDataQuestCompleted::GetDesignId() const
{
    // The first literal is wrapped in std::string because the label is a plain const char*, and
    // two pointers cannot be joined with +. Scope 2 and quest 15 give "QUEST:LEARN:15".
    return std::string("QUEST:") + GetQuestScopeLabel(m_nScope) + ":" + Decimal(m_nQuestDefId);
}

SGameMetricDataInjury::SGameMetricDataInjury(int days) : SGameMetricDesign("kva_injury"), m_nDays(days) {}

void SGameMetricDataInjury::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                          CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("days", Decimal(m_nDays));
}

std::string SGameMetricDataInjury::GetDesignId() const
{
    return "GAMEPLAY:INJURY:" + Decimal(m_nDays);
}

SGameMetricDataLevelUp::SGameMetricDataLevelUp(int level) : SGameMetricDesign("level_up"), m_nLevel(level) {}

void SGameMetricDataLevelUp::SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                                           CDataSnapshot::CObjectItemHandler&) const
{
    // Level, tutorial step and session length go into the standard data; the other records here
    // that save properties use the custom data.
    standardData.SaveProperty("level_reached", Decimal(m_nLevel));
}

std::string SGameMetricDataLevelUp::GetDesignId() const
{
    return "GAMEPLAY:LEVELUP:" + Decimal(m_nLevel);
}

SGameMetricDataTutorialStep::SGameMetricDataTutorialStep(const std::string& actionLabel, float elapsed)
    : SGameMetricDesign("tutorial"), m_strActionLabel(actionLabel), m_fElapsed(elapsed)
{
}

void SGameMetricDataTutorialStep::SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                                                CDataSnapshot::CObjectItemHandler&) const
{
    // The backend gets the label as it was given, while the design id below uses the compacted and
    // split form.
    standardData.SaveProperty("step_reached", m_strActionLabel);
}

std::string SGameMetricDataTutorialStep::GetDesignId() const
{
    return "TUTO:" + SplitTutorialLabel(m_strActionLabel);
}

SGameMetricDataEnhance::SGameMetricDataEnhance(int cardCategory, int level)
    : SGameMetricDesign("kva_enhance"), m_nCategory(cardCategory), m_nLevel(level)
{
}

void SGameMetricDataEnhance::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                           CDataSnapshot::CObjectItemHandler& customData) const
{
    // The level is not saved here; the design id carries it.
    customData.SaveProperty("category", GetCardCategoryLabel(m_nCategory));
}

std::string SGameMetricDataEnhance::GetDesignId() const
{
    // Category 2 and level 4 give "GAMEPLAY:ENHANCE:SILVER:4".
    return std::string("GAMEPLAY:ENHANCE:") + GetCardCategoryLabel(m_nCategory) + ":" + Decimal(m_nLevel);
}

SGameMetricDataCustomizeCard::SGameMetricDataCustomizeCard(int cardCategory)
    : SGameMetricDesign("kva_customize_card"), m_nCategory(cardCategory)
{
}

void SGameMetricDataCustomizeCard::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                                 CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("category", GetCardCategoryLabel(m_nCategory));
}

std::string SGameMetricDataCustomizeCard::GetDesignId() const
{
    return std::string("CUSTOMIZE:CARD:") + GetCardCategoryLabel(m_nCategory);
}

// The backend type name is our own choice: the records do not name one.
SGameMetricDataDuel::SGameMetricDataDuel(int difficulty, int duelType, int result)
    : SGameMetricDesign("kva_duel"), m_nDifficulty(difficulty), m_nDuelType(duelType), m_nResult(result)
{
}

void SGameMetricDataDuel::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                        CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("difficulty", GetDifficultyLabel(m_nDifficulty));
    customData.SaveProperty("type", GetDuelTypeLabel(m_nDuelType));
    customData.SaveProperty("result", GetMatchResultLabel(m_nResult));
}

std::string SGameMetricDataDuel::GetDesignId() const
{
    // Difficulty 3, type 2 and result 2 give "DUEL:HARD:REVENGE:WIN". A value outside its table
    // becomes "INVALID" in its own place, so the id keeps four parts.
    return std::string("DUEL:") + GetDifficultyLabel(m_nDifficulty) + ":" + GetDuelTypeLabel(m_nDuelType) + ":" +
           GetMatchResultLabel(m_nResult);
}

SGameMetricDataRewardedAd::SGameMetricDataRewardedAd(int adZone)
    : SGameMetricDesign("kva_rewarded_ad"), m_nAdZone(adZone)
{
}

void SGameMetricDataRewardedAd::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                              CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("adZone", GetAdZoneLabel(m_nAdZone));
}

std::string SGameMetricDataRewardedAd::GetDesignId() const
{
    return std::string("ADS:") + GetAdZoneLabel(m_nAdZone);
}

const char* SGameMetricDataLeagueEvent::GetActionLabel(int action)
{
    static const char* const kLabels[] = {"JOIN", "EXIT", "CHANGE HOUR"};
    // The bound is written by hand and must change together with the table, unlike in the
    // functions that go through Label.
    return action >= 0 && action < 3 ? kLabels[action] : "INVALID";
}

SGameMetricDataLeagueEvent::SGameMetricDataLeagueEvent(int action, const std::string& leagueLabel, int number)
    : SGameMetricDesign("kva_league_event"), m_nAction(action), m_strLeagueLabel(leagueLabel), m_nNumber(number)
{
}

void SGameMetricDataLeagueEvent::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                               CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("action", GetActionLabel(m_nAction));
    customData.SaveProperty("category", m_strLeagueLabel);
}

std::string SGameMetricDataLeagueEvent::GetDesignId() const
{
    std::string id = std::string("LEAGUE:") + GetActionLabel(m_nAction) + ":" + m_strLeagueLabel;
    // Only eExit adds the number, as one more part after the league label. SaveToMemento does not
    // save it for any action.
    if (m_nAction == eExit)
        id += ":" + Decimal(m_nNumber);
    return id;
}

const char* SGameMetricDataCardTransfer::GetActionLabel(int action)
{
    static const char* const kLabels[] = {"SETUP", "HIRE", "COLLECT"};
    return action >= 0 && action < 3 ? kLabels[action] : "INVALID";
}

// The records name no backend type for card loans; they travel with the league events' name.
SGameMetricDataCardTransfer::SGameMetricDataCardTransfer(int action, int cardCategory)
    : SGameMetricDesign("kva_league_event"), m_nAction(action), m_nCategory(cardCategory)
{
}

void SGameMetricDataCardTransfer::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                                CDataSnapshot::CObjectItemHandler& customData) const
{
    // League events use the same backend type and the same two keys, so the action label is what
    // tells the records apart: "SETUP", "HIRE" or "COLLECT" here, "JOIN", "EXIT" or "CHANGE HOUR"
    // there.
    customData.SaveProperty("action", GetActionLabel(m_nAction));
    customData.SaveProperty("category", GetCardCategoryLabel(m_nCategory));
}

std::string SGameMetricDataCardTransfer::GetDesignId() const
{
    // Action 1 and category 3 give "ASSOC:CESION:HIRE:GOLD", under the same first part as the
    // association events below.
    return std::string("ASSOC:CESION:") + GetActionLabel(m_nAction) + ":" + GetCardCategoryLabel(m_nCategory);
}

const char* SGameMetricDataAssocEvent::GetActionLabel(int action)
{
    static const char* const kLabels[] = {"CREATE", "ASK JOIN", "ACCEPT MEMBER", "REJECT MEMBER",
                                          "LEAVE",  "PROMOTE",  "DEGRADE",       "KICKOUT"};
    // Values outside the table give "UNKNOWN" here, not the "INVALID" of the other tables. The
    // bound of 8 must follow the number of labels.
    return action >= 0 && action < 8 ? kLabels[action] : "UNKNOWN";
}

SGameMetricDataAssocEvent::SGameMetricDataAssocEvent(int action)
    : SGameMetricDesign("kva_assoc_event"), m_nAction(action)
{
}

void SGameMetricDataAssocEvent::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                              CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("action", GetActionLabel(m_nAction));
}

std::string SGameMetricDataAssocEvent::GetDesignId() const
{
    // Labels may contain blanks, and they go into the id unchanged: action 1 gives "ASSOC:ASK
    // JOIN".
    return std::string("ASSOC:") + GetActionLabel(m_nAction);
}

SGameMetricDataMatchFinished::SGameMetricDataMatchFinished(const std::string& matchType, const std::string& playMode)
    : SGameMetricDesign("kva_match_finished"), m_strMatchType(matchType), m_strPlayMode(playMode)
{
}

void SGameMetricDataMatchFinished::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                                 CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("matchType", m_strMatchType);
    customData.SaveProperty("playMode", m_strPlayMode);
}

std::string SGameMetricDataMatchFinished::GetDesignId() const
{
    // Both texts go in as given, so a ":" inside one of them would add a part to the id.
    return "GAMEPLAY:MATCH:" + m_strMatchType + ":" + m_strPlayMode;
}

SGameMetricDataShareApp::SGameMetricDataShareApp(const std::string& what)
    : SGameMetricDesign("kva_share_app"), m_strWhat(what)
{
}

std::string SGameMetricDataShareApp::GetDesignId() const
{
    // An empty text leaves the bare "SHARE:".
    return "SHARE:" + m_strWhat;
}

// --- Currency flow ----------------------------------------------------------------------------

SGameMetricDataCurrencyFlow::SGameMetricDataCurrencyFlow(int currency, int amount, int itemType,
                                                         const std::string& itemId)
    : CMetricsMgr::SGameMetric("kva_currency_flow"), m_nCurrency(currency), m_nAmount(amount),
      m_nItemType(itemType), m_strItemId(itemId)
{
}

void SGameMetricDataCurrencyFlow::SaveToMemento(CDataSnapshot::CObjectItemHandler&,
                                                CDataSnapshot::CObjectItemHandler& customData) const
{
    customData.SaveProperty("currencyType", CMetricsMgr::GetCurrencyLabel(m_nCurrency));
    // For whole numbers this is the same test as the one in SaveToGA, so both outputs agree that
    // an amount of zero is a sink.
    customData.SaveProperty("flowType", m_nAmount < 1 ? "SINK" : "SOURCE");
    // The sign is kept here, while the analytics event takes the absolute amount: -50 is saved as
    // "SINK" with "-50" but sent as eSink with 50.
    customData.SaveProperty("amount", Decimal(m_nAmount));
    customData.SaveProperty("itemType", CMetricsMgr::GetItemTypeLabel(m_nItemType));
    customData.SaveProperty("itemId", m_strItemId);
}

GA::Event* SGameMetricDataCurrencyFlow::SaveToGA()
{
    m_event.flow = m_nAmount <= 0 ? GA::ResourceEvent::eSink : GA::ResourceEvent::eSource;
    m_event.currency = CMetricsMgr::GetCurrencyLabel(m_nCurrency);
    // The negation is done in long long because the lowest int, -2147483648, has no positive
    // counterpart in an int. The float holds whole numbers exactly only up to 16777216; larger
    // amounts may be rounded.
    m_event.amount = static_cast<float>(m_nAmount < 0 ? -static_cast<long long>(m_nAmount) : m_nAmount);
    m_event.itemType = CMetricsMgr::GetItemTypeLabel(m_nItemType);
    m_event.itemId = m_strItemId;
    return &m_event;
}
