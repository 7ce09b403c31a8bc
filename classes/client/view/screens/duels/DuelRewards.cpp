/*
 * Fills the panel that shows what a duel is worth, and the small slots inside it that each show
 * one prize. Init writes the fixed texts, keeps a pointer to the duel and hands over to
 * RefreshRewards, which reads the duel's current data and picks the section to show by duel type.
 * For a recommended duel it runs Init on one slot per candidate and records the result in
 * m_prizeReady. That flag decides both whether the slot is shown and whether _EndPrizes later ends
 * it.
 */
#include "view/screens/duels/DuelRewards.h"

#include "content/DuelDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/DuelData.h"
#include "logic/DuelMgr.h"
#include "system/Utils.h"
#include "view/gui/Labels.h"

#include <string>

// ---------------------------------------------------------------- a prize

CDuelRewardSlot::~CDuelRewardSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelRewardSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nodeIcon", &CDuelRewardSlot::m_icon),
        Member("numLbl", &CDuelRewardSlot::m_num),
        Member("rarezaLbl", &CDuelRewardSlot::m_rareness),
    };
    return &kMembers;
}

std::string CDuelRewardSlot::QuantityText(int quantity, int category, int subcategory)
{
    // With category 3 and subcategory 2, a quantity of 5 gives "x5"; category 11 or subcategory 0
    // gives plain "5". A quantity of 1, 0 or below gives an empty text.
    if (quantity <= 1)
        return std::string();
    const std::string number = Utils::FormatNumber(quantity, true);
    return subcategory != 0 && category != 11 ? "x" + number : number;
}

bool CDuelRewardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // The cast gives null for any other kind of info. The slot then has no item, so it gets no
    // icon and no quantity.
    const auto* record = dynamic_cast<const TDRSInitInfo*>(&info);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CItemDef* item = record != nullptr && content != nullptr ? content->FindDefinition<CItemDef>(record->itemId) : nullptr;
    if (m_icon != nullptr)
    {
        // RefreshRewards can run Init again on the same slot, so the former icon has to go first
        // or the two would be stacked.
        m_icon->removeAllChildrenWithCleanup(true);
        if (kengine::Node* icon = item != nullptr ? item->GetRewIcon() : nullptr)
            m_icon->addChild(icon);
    }
    SetText(m_num, record != nullptr && item != nullptr
                       ? QuantityText(record->quantity, item->GetCategory(), item->GetSubcategory())
                       : std::string());
    // Only 0 and 1 have their own text: 2, 7 or a negative value all read as very rare. A missing
    // record counts as common.
    const int rareness = record != nullptr ? record->rareness : 0;
    SetLocalizedText(m_rareness, rareness == 0   ? "##IDS_DUELS_REWARD_COMMON##"
                                 : rareness == 1 ? "##IDS_DUELS_REWARD_RARE##"
                                                 : "##IDS_DUELS_REWARD_VERY_RARE##");
    // An item that was not found does not make Init fail by itself; the slot then shows its
    // rareness alone.
    return IsInitialised();
}

void CDuelRewardSlot::End()
{
    if (m_icon != nullptr)
        m_icon->removeAllChildrenWithCleanup(true);
    CBaseCCBSlot::End();
}

// ---------------------------------------------------------------- the panel

CDuelRewards::~CDuelRewards()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelRewards::GetMemberTable() const
{
    // The four "CCBPremio" entries fill one array by index, so an index here must stay below
    // kPrizes.
    static const TMemberTable kMembers = {
        Member("prestigioLbl", &CDuelRewards::m_prestigeLbl),
        Member("wLbl", &CDuelRewards::m_wLbl),
        Member("dLbl", &CDuelRewards::m_dLbl),
        Member("lLbl", &CDuelRewards::m_lLbl),
        Member("wNumLbl", &CDuelRewards::m_wNum),
        Member("dNumLbl", &CDuelRewards::m_dNum),
        Member("lNumLbl", &CDuelRewards::m_lNum),
        Member("premiosTituloLbl", &CDuelRewards::m_prizesTitle),
        Member("nodeTitulo", &CDuelRewards::m_titleNode),
        Member("dificultadLbl", &CDuelRewards::m_difficulty),
        Member("CCBPremio01", &CDuelRewards::m_prizes, 0, eSub),
        Member("CCBPremio02", &CDuelRewards::m_prizes, 1, eSub),
        Member("CCBPremio03", &CDuelRewards::m_prizes, 2, eSub),
        Member("CCBPremio04", &CDuelRewards::m_prizes, 3, eSub),
        Member("nodePremios", &CDuelRewards::m_prizesNode),
        Member("nodeRevancha", &CDuelRewards::m_revengeNode),
        Member("titleRevanchaLbl", &CDuelRewards::m_revengeTitle),
        Member("puntosRevanchaLbl", &CDuelRewards::m_revengePoints),
        Member("noRegalosLbl", &CDuelRewards::m_noPrize),
        Member("warnNode", &CDuelRewards::m_warnNode),
        Member("warnLbl", &CDuelRewards::m_warnLbl),
    };
    return &kMembers;
}

bool CDuelRewards::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    SetLocalizedText(m_prestigeLbl, "##IDS_DUELS_PRESTIGE_AT_STAKE##");
    SetText(m_wLbl, Localized("##IDS_DUELS_CLASH_WIN##") + ":");
    SetText(m_dLbl, Localized("##IDS_DUELS_CLASH_DRAW##") + ":");
    SetText(m_lLbl, Localized("##IDS_DUELS_CLASH_LOSE##") + ":");
    SetLocalizedText(m_prizesTitle, "##IDS_DUELS_POSSIBLE_REWARDS##");
    SetLocalizedText(m_noPrize, "##IDS_DUEL_NO_REWARD##");
    SetLocalizedText(m_revengeTitle, "##IDS_DUEL_PRESTIGE_BONUS##");
    // Without a matching record m_duel is null. RefreshRewards then returns early and only the
    // fixed texts above are set.
    const auto* record = dynamic_cast<const CRewardsInitInfo*>(&info);
    m_duel = record != nullptr ? record->duel : nullptr;
    RefreshRewards();
    return IsInitialised();
}

void CDuelRewards::_EndPrizes()
{
    // Clearing the flag makes a second call skip the slot until its Init succeeds again.
    for (int i = 0; i < kPrizes; ++i)
    {
        if (m_prizes[i] != nullptr && m_prizeReady[i])
            m_prizes[i]->End();
        m_prizeReady[i] = false;
    }
}

void CDuelRewards::End()
{
    if (!IsInitialised())
        return;
    // The prizes end before the base class does. The duel is not owned here, so its pointer is
    // only dropped.
    _EndPrizes();
    m_duel = nullptr;
    CBaseCCBLayer::End();
}

// Can be called again while the panel is up, as everything that depends on the duel is read
// afresh. With no duel data or no definition it returns before touching what is shown.
void CDuelRewards::RefreshRewards()
{
    const CDuelData* duel = m_duel != nullptr ? m_duel->GetDuelData() : nullptr;
    const CDuelDef* def = CDuelData::GetDuelDef();
    if (duel == nullptr || def == nullptr)
        return;
    const CDuelDef::SDuelConfig& config = def->GetConfig(static_cast<CDuelDef::EDifficulty>(duel->GetDifficulty()));
    SetLocalizedText(m_difficulty, config.label);
    if (m_titleNode != nullptr)
        Utils::ApplyNodeColor(m_titleNode, RgbColor{config.labelColor[0], config.labelColor[1], config.labelColor[2]}, 0.0f);
    const bool bench = m_duel->HasBenchPenalty();
    Show(m_warnNode, bench);
    if (bench)
        SetLocalizedText(m_warnLbl, "##IDS_DUEL_SHORT_WARNING_BENCH_CHEATING##");
    SetText(m_wNum, std::to_string(duel->GetPrestigeBetWin()));
    SetText(m_dNum, std::to_string(duel->GetPrestigeBetDraw()));
    SetText(m_lNum, std::to_string(duel->GetPrestigeBetLose()));
    // Every section is hidden first, because each case below only shows its own; otherwise a
    // section from an earlier refresh would stay visible beside the new one.
    Show(m_prizesNode, false);
    Show(m_noPrize, false);
    Show(m_revengeNode, false);
    // Slots filled by an earlier refresh are ended before the recommended case may run Init on
    // them again.
    _EndPrizes();
    for (CDuelRewardSlot* slot : m_prizes)
        Show(slot, false);
    switch (duel->GetDuelType())
    {
    case CDuelData::eDuelSearched:
        Show(m_noPrize, true);
        // Init's text cannot be relied on here, since the difficulty 0 case below writes another
        // one into the same label.
        SetLocalizedText(m_noPrize, "##IDS_DUEL_NO_REWARD##");
        break;
    case CDuelData::eDuelRevenge:
        Show(m_revengeNode, true);
        SetText(m_revengePoints, std::to_string(duel->GetPrestigeBetRev()));
        break;
    case CDuelData::eDuelRecommended:
        if (duel->GetDifficulty() == 0)
        {
            // Replaces the three numbers written above, so this must come after them. The break
            // below then skips the prizes.
            for (CShadowLabel* value : {m_wNum, m_dNum, m_lNum})
                SetText(value, "-");
            Show(m_noPrize, true);
            SetLocalizedText(m_noPrize, "##IDS_DUEL_SHORT_WARNING_BULLY_BODY##");
            break;
        }
        Show(m_prizesNode, true);
        {
            // A difficulty with fewer candidates shows those it has.
            const std::vector<CDuelDef::SPrizeInfo>& prizes = duel->GetCurrentCandidates();
            // Six candidates fill the four slots with the first four; two fill slots 0 and 1, and
            // the others stay hidden. An absent slot loses its candidate, which does not move on
            // to the next one.
            for (size_t i = 0; i < prizes.size() && i < static_cast<size_t>(kPrizes); ++i)
            {
                if (m_prizes[i] == nullptr)
                    continue;
                m_prizeReady[i] =
                    m_prizes[i]->Init(CDuelRewardSlot::TDRSInitInfo(prizes[i].rareness, prizes[i].itemID, prizes[i].quantity));
                Show(m_prizes[i], m_prizeReady[i]);
            }
        }
        break;
    // Any other type leaves all three sections hidden, with the prestige numbers and the
    // difficulty still shown.
    default:
        break;
    }
}
