// Event drawing: a category by the time of the match, the attacking and the defending team by
// the ball and possession, and an event type of that category by the ball's zone.
#include "logic/match/Match.h"

#include "content/GameContentMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchEventGenerator.h"

#include <map>

namespace
{
// 100 / rareness, 0 where the rareness excludes the event.
float RarenessWeight(const CMatchEventDef& def, int zone)
{
    // Rareness divides, so a higher number means a rarer event: 5 gives 20 and 20 gives 5, a draw
    // four times less likely. The test for less than 1 also keeps a zero out of the division.
    const int rareness = def.GetRareness(zone);
    return rareness < 1 ? 0.0f : 100.0f / static_cast<float>(rareness);
}

const std::vector<const CMatchEventDef*>& EventsOfCategory(int category)
{
    // Static so that a reference can be returned without a content manager; callers then see a
    // category with no events.
    static const std::vector<const CMatchEventDef*> none;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetMatchEventsByCategory(category) : none;
}
} // namespace

// The order matters: the roles depend on the category, and the type on the attacker's zone and
// initiative. A category of -1 asks for a draw; another value is used as given. For a play event
// the roles step also lowers m_possession, even when no type fits and null is returned.
CMatchEvent* CMatch::GenerateNextEvent(int category)
{
    if (category == -1)
        category = SelectEventCategory();
    CMatchTeam* attacker = nullptr;
    CMatchTeam* defender = nullptr;
    SelectEventTeamRoles(category, attacker, defender);
    const int type = SelectEventType(category, attacker, defender);
    if (type == Match::eEventNone)
        return nullptr;
    return InstanceNewEvent(type, attacker, defender, false);
}

int CMatch::SelectEventCategory()
{
    // Indexed by category value, so the index drawn by RandomSelect is itself the category.
    float w[Match::eCatInjury + 1];
    CalcEventCategoryWeights(w);
    return m_randomizer->RandomSelect(w, Match::eCatInjury + 1);
}

void CMatch::CalcEventCategoryWeights(std::map<int, float>& weights) const
{
    float w[Match::eCatInjury + 1];
    CalcEventCategoryWeights(w);
    weights.clear();
    for (int c = Match::eCatPlay; c <= Match::eCatInjury; ++c)
        weights[c] = w[c];
}

void CMatch::CalcEventCategoryWeights(float w[Match::eCatInjury + 1]) const
{
    for (int c = Match::eCatPlay; c <= Match::eCatInjury; ++c)
        w[c] = m_matchDef->GetEventCatProbByTime(m_section, static_cast<Match::EEventCategory>(c));
    // Zeros set here hold to the end, because the later steps only multiply, divide or set to
    // zero.
    if (m_matchType == Match::eMatchWatched)
        w[Match::eCatChange] = w[Match::eCatCard] = w[Match::eCatInjury] = 0.0f;
    else if (m_matchType == Match::eMatchTest)
        w[Match::eCatInjury] = 0.0f;
    // Only the rival's changes are counted here; after its third the category is no longer drawn.
    if (m_rival.GetChangesMade().size() >= 3)
        w[Match::eCatChange] = 0.0f;
    if (IsNewToInjuries())
    {
        // The factor grows with the match: 0 before the first event is shown, so no injury can
        // open it, then 30 after one event and 60 after two. Cards are kept out meanwhile.
        w[Match::eCatInjury] *= static_cast<float>(GetNumShownEvents()) * 30.0f;
        w[Match::eCatCard] = 0.0f;
    }
    // Holds back repeats. After a play event a play weight of 50 becomes 40, while a category in
    // the range from comment to injury cannot come twice in a row. The range test also keeps the
    // index inside the array.
    if (!m_summary.events.empty())
    {
        const int last = m_summary.events.back()->GetCategory();
        if (last == Match::eCatPlay)
            w[Match::eCatPlay] *= 0.8f;
        else if (last >= Match::eCatComment && last <= Match::eCatInjury)
            w[last] = 0.0f;
    }
    int injuries = 0;
    for (const TPlayerEvent& event : m_summary.playerEvents)
        if (event.kind == Match::ePlayerEventInjury)
            ++injuries;
    // Each injury already recorded makes the next less likely: a weight of 6 becomes 3 after two.
    // The test avoids dividing by zero before the first.
    if (injuries >= 1)
        w[Match::eCatInjury] /= static_cast<float>(injuries);
}

// Sets both pointers whatever the category. In card and injury events the attacker is the side
// whose player is booked or hurt, since CMatchEvent::Resolve applies both to the first participant
// of side A.
void CMatch::SelectEventTeamRoles(int category, CMatchTeam*& attacker, CMatchTeam*& defender)
{
    bool homeAttacks = false;
    switch (category)
    {
    case Match::eCatPlay:
    {
        const float b = m_ballPos;
        const CTeamDef::TQuality& h = m_home.GetQuality();
        const CTeamDef::TQuality& r = m_rival.GetQuality();
        float home = 0.0f;
        float rival = 0.0f;
        // A positive ball position favours the home attack against the rival defence, a negative
        // one the reverse; control counts for both sides everywhere. At 0.5, home attack 60 and
        // control 50 against rival defence 40 and control 50 gives 110 to 90, so home attacks 55%
        // of the time.
        if (b < -0.3f)
        {
            home = static_cast<float>(h.values[CTeam::eLineDefence] + h.values[CTeam::eLineControl]);
            rival = static_cast<float>(r.values[CTeam::eLineAttack] + r.values[CTeam::eLineControl]);
        }
        else if (b > 0.3f)
        {
            home = static_cast<float>(h.values[CTeam::eLineAttack] + h.values[CTeam::eLineControl]);
            rival = static_cast<float>(r.values[CTeam::eLineDefence] + r.values[CTeam::eLineControl]);
        }
        else
        {
            home = static_cast<float>(h.values[CTeam::eLineControl]);
            rival = static_cast<float>(r.values[CTeam::eLineControl]);
        }
        // Positive possession belongs to home, negative to the rival. At -0.5 the rival's weight
        // is multiplied by 1.5.
        if (m_possession > 0.0f)
            home *= 1.0f + m_possession;
        else
            rival *= 1.0f - m_possession;
        // Fades after it has been used, so this event still feels the full value: 0.4 becomes 0.34
        // for the next. The sign does not change, so the initiative test in CalcEventTypeWeights
        // gives the same answer after the fade.
        m_possession *= 0.85f;
        // Favours the home side until its first goal of a tutorial match.
        if (IsTutorialRunning() && m_summary.homeGoals == 0)
            home *= 3.0f;
        const float weights[2] = {home, rival};
        homeAttacks = m_randomizer->RandomSelect(weights, 2) == 0;
        break;
    }
    case Match::eCatCard:
        // The further the ball is up the home side's attack, the less likely home is the booked
        // side: 50% at 0, 20% at 0.6, 100% at -1.
        homeAttacks = m_randomizer->RandomBool(50 - static_cast<int>(m_ballPos * 50.0f));
        break;
    case Match::eCatInjury:
        // For a newcomer to injuries the home side is always picked, and no random number is used.
        homeAttacks = IsNewToInjuries() || m_randomizer->RandomBool(50);
        break;
    case Match::eCatComment:
    case Match::eCatChange:
    case Match::eCatForced:
        homeAttacks = m_randomizer->RandomBool(50);
        break;
    // For a category not listed homeAttacks stays false, so the rival attacks.
    default:
        break;
    }
    attacker = homeAttacks ? &m_home : &m_rival;
    defender = homeAttacks ? &m_rival : &m_home;
}

int CMatch::SelectEventType(int category, CMatchTeam* attacker, CMatchTeam*)
{
    CalcEventTypeWeights(category, attacker, m_typeWeights);
    if (m_typeWeights.Empty())
        return Match::eEventNone;
    // The ids in m_typeWeights are positions in the category's event list, not event types, so the
    // drawn id must be looked up in the list of the same category.
    return EventsOfCategory(category)[static_cast<size_t>(m_randomizer->RandomSelectFrom(m_typeWeights))]->GetType();
}

void CMatch::CalcEventTypeWeights(int category, const CMatchTeam* attacker, std::map<int, float>& weights) const
{
    // Goes through the same list the draw uses, so the map holds only events that can be drawn; an
    // event ruled out has no entry rather than a zero.
    CGameRandomizer::SWeights list;
    CalcEventTypeWeights(category, attacker, list);
    weights.clear();
    for (size_t i = 0; i < list.ids.size(); ++i)
        weights[list.ids[i]] = list.weights[i];
}

void CMatch::CalcEventTypeWeights(int category, const CMatchTeam* attacker, CGameRandomizer::SWeights& weights) const
{
    weights.Clear();
    const int zone = GetBallFieldZone(attacker);
    // Possession of exactly 0 gives neither side the initiative, so events that need it are then
    // out for both.
    const bool initiative = IsHome(attacker) ? m_possession > 0.0f : m_possession < 0.0f;
    // Uses the same limit as InstanceNewEvent: once it is passed, only play events able to be a
    // clash stay in the list, and the one drawn is then made a clash there, subject to the
    // tutorial rules.
    const bool clashDue = GetNumShownEvents() - m_clashesMark > m_config.clashLimit;
    const std::vector<const CMatchEventDef*>& events = EventsOfCategory(category);
    for (size_t i = 0; i < events.size(); ++i)
    {
        const CMatchEventDef& def = *events[i];
        float w = RarenessWeight(def, zone);
        if (def.GetKind() == Match::eKindNoInitiative && initiative)
            w = 0.0f;
        if ((def.GetKind() == Match::eKindInitiative || def.GetKind() == Match::eKindInitiativeNearGoal) && !initiative)
            w = 0.0f;
        if (w > 0.0f && (category != Match::eCatPlay || !clashDue || def.IsCardClash()))
            weights.Add(static_cast<int>(i), w);
    }
}

// Works like CalcEventTypeWeights for play events, but the caller names the kind, so possession is
// not looked at. It overwrites the shared m_typeWeights, and with no fitting event returns
// eEventNone.
int CMatch::SelectEventTypeByKind(int kind, CMatchTeam* team, bool onlyClash)
{
    const int zone = GetBallFieldZone(team);
    CGameRandomizer::SWeights& weights = m_typeWeights;
    weights.Clear();
    const std::vector<const CMatchEventDef*>& events = EventsOfCategory(Match::eCatPlay);
    for (size_t i = 0; i < events.size(); ++i)
    {
        const CMatchEventDef& def = *events[i];
        const float w = def.GetKind() == kind ? RarenessWeight(def, zone) : 0.0f;
        if (w > 0.0f && (!onlyClash || def.IsCardClash()))
            weights.Add(static_cast<int>(i), w);
    }
    if (weights.Empty())
        return Match::eEventNone;
    return events[static_cast<size_t>(m_randomizer->RandomSelectFrom(weights))]->GetType();
}

// Creates the event but does not resolve it; the caller gets the pointer, or null when the type
// has no definition or initialisation fails.
CMatchEvent* CMatch::InstanceNewEvent(int type, CMatchTeam* attacker, CMatchTeam* defender, bool forceClash)
{
    if (attacker == nullptr)
        attacker = &m_home;
    if (defender == nullptr)
        defender = &m_rival;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CMatchEventDef* def = content != nullptr && type != Match::eEventNone ? content->GetMatchEventByType(type) : nullptr;
    if (def == nullptr)
    {
        VexaLogger("ERROR", "CMatch: no match event of type %d", type);
        return nullptr;
    }
    const int shown = GetNumShownEvents();
    const int sinceClash = shown - m_clashesMark;
    bool clash = false;
    // The random draw stands before the spacing test, so a number is used for each clash-capable
    // event even when the spacing rules it out; swapping them would shift the random sequence.
    // With a spacing of 3 and a limit of 6, events 3 to 6 after the mark clash by chance and the
    // seventh for certain.
    if (forceClash)
        clash = true;
    else if (def->IsCardClash())
        clash = (m_randomizer->RandomBool(m_config.clashChance) && sinceClash >= m_config.clashSpacing) ||
                sinceClash > m_config.clashLimit || def->ForceCardClash();
    if (IsTutorialRunning())
    {
        bool anyClash = false;
        for (const CMatchEvent* event : m_summary.events)
            anyClash = anyClash || event->IsCardClash();
        // Until the tutorial match has shown a clash, a home attack becomes one once four events
        // have been shown, whatever its definition says, and a rival attack never does, even if
        // forced.
        if (!anyClash)
        {
            if (IsHome(attacker) && !clash)
                clash = shown > 3;
            else if (!IsHome(attacker))
                clash = false;
        }
        // Comes after the rule above and can overrule it: while home is not ahead, a rival chance
        // near goal is no clash, and a home one is always a clash until home has scored.
        if (def->GetKind() == Match::eKindInitiativeNearGoal && m_summary.homeGoals <= m_summary.rivalGoals)
        {
            if (!IsHome(attacker))
                clash = false;
            else if (m_summary.homeGoals == 0)
                clash = true;
        }
    }
    CMatchEvent::TInitInfo info;
    info.definition = def;
    info.match = this;
    info.attacker = attacker;
    info.defender = defender;
    info.half = m_summary.time.half;
    info.minute = m_summary.time.minute;
    info.cardClash = clash;
    info.forceClash = forceClash;
    info.produceTexts = true;
    return CMatchEvent::InstanceEvent(info);
}
