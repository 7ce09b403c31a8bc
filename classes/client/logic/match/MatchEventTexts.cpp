// Event texts: chosen by situation, time, zone and cards, preferring texts not used recently, and
// filled with club names, the score, the minute and player surnames.
#include "logic/match/MatchEvent.h"

#include "data/CardData.h"
#include "logic/GameRandomizer.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/LocalizationMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace
{
// The side letter: the last 'A' or 'B' of a name; 0 without one.
size_t LastSideLetter(const std::string& name)
{
    // Searching from the end skips earlier capitals in a name; in %jugadorA2% the result is 8.
    // With neither letter it is npos, which ParsePlayerVar tests for.
    const size_t pos = name.find_last_of("AB");
    return pos;
}

void ReplaceAll(std::string& text, const std::string& key, const std::string& value)
{
    // An empty key would match at each position and the loop would never end.
    if (key.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(key, pos)) != std::string::npos)
    {
        text.replace(pos, key.size(), value);
        // Moving past the inserted value keeps a value that contains the key from being replaced
        // again.
        pos += value.size();
    }
}
} // namespace

// Rebuilds, from the attacker's point of view, the list that _CalcTextWeights checks texts
// against, so it has to run before a text is chosen for the current score. At 2-1 for the
// attacker, with quality sums of 300 against 335, it holds Always, LeadByOne and
// MuchStrongerRivalLead.
void CMatchEvent::CalcMatchSituations()
{
    m_situations.clear();
    // At most four situations hold at once.
    m_situations.reserve(4);
    m_situations.push_back(Match::eSituationAlways);
    const int a = m_attacker != nullptr ? m_attacker->GetScore() : 0;
    const int d = m_defender != nullptr ? m_defender->GetScore() : 0;
    if (a == 0 && d == 0)
        m_situations.push_back(Match::eSituationNoGoals);
    else if (a == d)
        m_situations.push_back(Match::eSituationDrawWithGoals);
    // A lead or deficit of exactly 2 adds no entry here.
    const int lead = a - d;
    if (lead == 1)
        m_situations.push_back(Match::eSituationLeadByOne);
    else if (lead == -1)
        m_situations.push_back(Match::eSituationTrailByOne);
    else if (lead >= 3)
        m_situations.push_back(Match::eSituationLeadByThree);
    else if (lead <= -3)
        m_situations.push_back(Match::eSituationTrailByThree);
    if (m_attacker == nullptr || m_defender == nullptr)
        return;
    // Positive when the attacker is the weaker side. A difference of 11 to 30 counts as stronger
    // and 31 or more as much stronger; a level score adds neither.
    const int diff = m_defender->GetQualitySum() - m_attacker->GetQualitySum();
    if (lead > 0)
    {
        if (diff >= 31)
            m_situations.push_back(Match::eSituationMuchStrongerRivalLead);
        else if (diff >= 11)
            m_situations.push_back(Match::eSituationStrongerRivalLead);
    }
    else if (lead < 0)
    {
        if (diff >= 31)
            m_situations.push_back(Match::eSituationMuchStrongerRivalTrail);
        else if (diff >= 11)
            m_situations.push_back(Match::eSituationStrongerRivalTrail);
    }
}

std::string CMatchEvent::SelectRandomText(const std::vector<CMatchEventDef::SEventText>& texts)
{
    return _SelectRandomText(texts.data(), texts.size());
}

std::string CMatchEvent::_SelectRandomText(const CMatchEventDef::SEventText* texts, size_t count)
{
    if (count == 0 || m_match == nullptr)
        return std::string();
    // Reused from draw to draw: choosing a text allocates nothing.
    thread_local std::vector<float> weights;
    weights.resize(count);
    _CalcTextWeights(texts, count, weights.data());
    const CMatchEventDef::SEventText& chosen =
        texts[static_cast<size_t>(m_match->GetRandomizer().RandomSelect(weights.data(), weights.size()))];
    std::string text = CLocalizationMgr::GetInstance()->Localize(chosen.id);
    // Counted by text id after the draw, so this use lowers the weight of the same text in later
    // draws.
    ++ms_mapResultTextUsage[chosen.id];
    _ReplaceTextVarsInPlace(text);
    return text;
}

// The map is keyed by position in texts, not by text id, and its former entries are dropped.
// m_match must be set.
void CMatchEvent::CalcTextWeights(const std::vector<CMatchEventDef::SEventText>& texts,
                                  std::map<int, float>& weights) const
{
    std::vector<float> w(texts.size());
    _CalcTextWeights(texts.data(), texts.size(), w.data());
    weights.clear();
    for (size_t i = 0; i < texts.size(); ++i)
        weights[static_cast<int>(i)] = w[i];
}

// A text has to pass the zone, situation, time and both card tests, or its weight is 0. Always,
// SectionAny and a card of -1 act as wildcards.
void CMatchEvent::_CalcTextWeights(const CMatchEventDef::SEventText* texts, size_t count, float* weights) const
{
    const int zone = _Zone();
    const int section = m_match->GetTimeSection();
    const int typeA = _CardTypeOf(GetMainPlayerA());
    const int typeB = _CardTypeOf(GetMainPlayerB());
    for (size_t i = 0; i < count; ++i)
    {
        const CMatchEventDef::SEventText& text = texts[i];
        bool allowed = text.IsValidInZone(zone);
        allowed = allowed && (text.situacion == Match::eSituationAlways ||
                              std::find(m_situations.begin(), m_situations.end(), text.situacion) != m_situations.end());
        allowed = allowed && (text.momento == Match::eSectionAny || text.momento == section);
        allowed = allowed && (text.cartaA == -1 || text.cartaA == typeA);
        allowed = allowed && (text.cartaB == -1 || text.cartaB == typeB);
        int r = text.rareza;
        if (r > 0)
        {
            auto used = ms_mapResultTextUsage.find(text.id);
            // Each earlier use adds 1000 to the rarity. With rareza 2 an unused text weighs 100 /
            // 2 = 50 and a text used once 100 / 1002, about 0.1, so repeats are rare while a fresh
            // text is allowed. A rareza below 1 rules the text out.
            if (used != ms_mapResultTextUsage.end() && used->second > 0)
                r = used->second * 1000 + text.rareza;
        }
        weights[i] = allowed && r >= 1 ? 100.0f / static_cast<float>(r) : 0.0f;
    }
}

std::string CMatchEvent::ReplaceTextVars(const std::string& text)
{
    std::string out = text;
    _ReplaceTextVarsInPlace(out);
    return out;
}

void CMatchEvent::_ReplaceTextVarsInPlace(std::string& text)
{
    if (text.find('%') == std::string::npos)
        return;
    // The names between the odd and even marks of the first 511 characters, then every known
    // variable replaced in the whole text.
    const std::string_view head(text.data(), std::min<size_t>(text.size(), 511));
    size_t start = 0;
    int index = 0;
    // Splitting at the marks puts the names at odd indexes: in "Gol de %jugadorA%!" piece 0 is the
    // plain start and piece 1 is jugadorA. An odd piece without a closing mark is not parsed.
    while (start <= head.size())
    {
        const size_t end = head.find('%', start);
        if (index % 2 == 1 && end != std::string_view::npos)
            _ParseEventVar(head.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        ++index;
    }
    // head is a view into text, so text must not change until the scan is over. A variable beyond
    // the scanned part is replaced just when its key is already known.
    for (const auto& var : m_textVars)
        ReplaceAll(text, var.first, var.second);
}

void CMatchEvent::ParseEventVar(const std::string& name)
{
    _ParseEventVar(name);
}

void CMatchEvent::_ParseEventVar(std::string_view name)
{
    std::string key;
    key.reserve(name.size() + 2);
    key += '%';
    key += name;
    key += '%';
    // Keys carry both marks, so %jugadorA% cannot match inside %jugadorA2%. A known key keeps its
    // value, so a name stays the same from text to text until _SetClashPlayer clears the map.
    if (m_match == nullptr || m_textVars.find(key) != m_textVars.end())
        return;
    const auto has = [name](const char* word) { return name.find(word) != std::string_view::npos; };
    // The first matching word decides. A name with none of them stores nothing and stays in the
    // text with its marks.
    if (has("equipo"))
    {
        const size_t side = name.find_last_of("AB");
        if (side == std::string_view::npos)
            return;
        const CMatchTeam* team = name[side] == 'A' ? m_attacker : m_defender;
        if (team != nullptr)
            m_textVars[key] = team->GetTeamClubName();
    }
    else if (has("resultado"))
    {
        m_textVars[key] = std::to_string(m_match->GetSummary().homeGoals) + "-" +
                          std::to_string(m_match->GetSummary().rivalGoals);
    }
    else if (has("minuto"))
    {
        // Minute 10 of the second half reads as 55.
        m_textVars[key] = std::to_string(m_time.minute + (m_time.half == 2 ? 45 : 0));
    }
    else if (has("jugador") || has("carta"))
        ParsePlayerVar(key, CCardDef::eTypeNone);
    else if (has("portero"))
        ParsePlayerVar(key, CCardDef::eTypeGoalkeeper);
    else if (has("defensa"))
        ParsePlayerVar(key, CCardDef::eTypeDefender);
    else if (has("medio"))
        ParsePlayerVar(key, CCardDef::eTypeMidfielder);
    else if (has("delantero"))
        ParsePlayerVar(key, CCardDef::eTypeForward);
}

// cardType matters just when the wanted place is empty: a participant already there is named
// whatever the card. A player drawn here is stored in the result's participants, so later texts
// and the event's effects see the same one.
void CMatchEvent::ParsePlayerVar(const std::string& key, int cardType)
{
    const size_t side = LastSideLetter(key);
    if (side == std::string::npos)
        return;
    const bool sideA = key[side] == 'A';
    size_t position = 1;
    size_t digits = side + 1;
    // The closing mark of the key ends the scan. %jugadorB2% gives position 2, which is
    // participantsB[1]; without digits the position stays 1, and 0 names nobody.
    while (digits < key.size() && std::isdigit(static_cast<unsigned char>(key[digits])))
        ++digits;
    if (digits > side + 1)
    {
        // A number past two digits names nobody: no side has that many participants.
        if (digits - side - 1 > 2)
            return;
        position = static_cast<size_t>(std::atoi(key.substr(side + 1, digits - side - 1).c_str()));
    }
    if (position < 1)
        return;
    std::vector<CTeamPlayer*>& participants = sideA ? m_result.participantsA : m_result.participantsB;
    CMatchTeam* team = sideA ? m_attacker : m_defender;
    if (participants.size() < position)
        participants.resize(position, nullptr);
    if (participants[position - 1] == nullptr)
    {
        // Reused from text to text.
        thread_local std::vector<CTeamPlayer*> excluded;
        excluded.clear();
        // Leaving out the players already listed keeps one player from filling two places of a
        // side.
        for (CTeamPlayer* player : participants)
            if (player != nullptr)
                excluded.push_back(player);
        participants[position - 1] = SelectTeamPlayer(team, &excluded, cardType, 0);
    }
    const CTeamPlayer* player = participants[position - 1];
    const CCardData* card = player != nullptr ? player->GetCardData() : nullptr;
    // With no player or card an empty string is stored, so the variable vanishes from the text
    // instead of showing its marks.
    m_textVars[key] = card != nullptr ? card->GetSurname() : std::string();
}
