/*
 * Fills list rows from the record given to Init: the base row is initialised first, then the
 * reward rows look up the item and put its icon and text line into the nodes bound by the member
 * table. A record of another type leaves a row without content, yet Init still returns the row's
 * initialised state. End takes the icons out again and is also run by the destructors. The collect
 * row also owns a latent result, armed by Collect and settled by the end of its animation or by
 * End.
 */
#include "view/gui/RewardSlots.h"

#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

namespace
{
// Items of this category carry no "x" before their amount.
constexpr int kCategoryWithoutTimes = 11;

// Null both without a content manager and for an unknown id; either way the same line is logged,
// and the callers carry on with a null item.
const CItemDef* FindItem(int itemId)
{
    CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CItemDef* item = content != nullptr ? content->FindDefinition<CItemDef>(itemId) : nullptr;
    if (item == nullptr)
        VexaLogger("ERROR", "Reward row: no item %d", itemId);
    return item;
}

void AddIcon(const CItemDef* item, kengine::Node* container)
{
    if (item == nullptr || container == nullptr)
        return;
    if (kengine::Node* icon = item->GetRewIcon())
        container->addChild(icon);
}

std::string ItemName(const CItemDef* item)
{
    return item != nullptr ? CLocalizationMgr::GetInstance()->Localize(item->GetName()) : std::string();
}
} // namespace

// A null item counts as category and subcategory -1, so it passes both tests and gets the "x":
// amount 5 gives "x5 ", while an item of category 11 gives "5 ".
std::string RewardAmountText(const CItemDef* item, int amount)
{
    const int subcategory = item != nullptr ? item->GetSubcategory() : -1;
    const int category = item != nullptr ? item->GetCategory() : -1;
    std::string line = subcategory != 0 && category != kCategoryWithoutTimes ? "x" : "";
    return line + Utils::FormatNumber(amount, false) + " ";
}

// ---------------------------------------------------------------- collect row

CCollectRewardSlot::~CCollectRewardSlot()
{
    // Runs first, so that a pending collect is marked failed before the result object itself is
    // ended.
    End();
    m_collectResult.End();
}

const CBaseCCBLayer::TMemberTable* CCollectRewardSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("text", &CCollectRewardSlot::m_text),
        Member("iconContainer", &CCollectRewardSlot::m_iconContainer),
    };
    return &kMembers;
}

bool CCollectRewardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    if (record == nullptr)
        return IsInitialised();
    const CItemDef* item = FindItem(record->itemId);
    AddIcon(item, m_iconContainer);
    if (m_text != nullptr)
        m_text->setString(RewardAmountText(item, record->amount) + ItemName(item));
    return IsInitialised();
}

void CCollectRewardSlot::End()
{
    if (!IsInitialised())
        return;
    if (m_collectResult.IsPending())
    {
        // The code is set before the status, so it is already in place once the result reads as
        // failed.
        m_collectResult.SetErrorCode(-1);
        m_collectResult.SetStatus(eLatentFailed);
    }
    // Init added this icon; left here, it would sit beside the next one if the row is initialised
    // again.
    if (m_iconContainer != nullptr)
        m_iconContainer->removeAllChildren();
    CBaseCCBSlot::End();
}

CVexaLatentResult* CCollectRewardSlot::Collect()
{
    if (m_collectResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    // Armed before the timeline is looked up, because OnAnimationFinished settles only a pending
    // result and is called directly when nothing can play.
    m_collectResult.Init();
    kengine::LayoutAnimationManager* animations = GetCCBAnimationMgr();
    if (animations == nullptr || animations->findTimeline("cobrar") == nullptr)
    {
        // Nothing to play: collected at once rather than never.
        VexaLogger("ERROR", "CCollectRewardSlot: the layout has no \"cobrar\" timeline");
        OnAnimationFinished();
        return &m_collectResult;
    }
    RunAnimation("cobrar", this, kengine::callfunc_selector(&CCollectRewardSlot::OnAnimationFinished));
    return &m_collectResult;
}

// Settles the result once: a call that comes after End has failed it changes nothing.
void CCollectRewardSlot::OnAnimationFinished()
{
    if (m_collectResult.IsPending())
        m_collectResult.SetStatus(eLatentSucceeded);
}

// ---------------------------------------------------------------- reward row

CRewardSlot::~CRewardSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CRewardSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("recompensa_lbl", &CRewardSlot::m_text),
        Member("iconContainer", &CRewardSlot::m_iconContainer),
    };
    return &kMembers;
}

void CRewardSlot::End()
{
    if (!IsInitialised())
        return;
    if (m_iconContainer != nullptr)
        m_iconContainer->removeAllChildren();
    CBaseCCBSlot::End();
}

bool CRewardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TRSInitInfo*>(&info);
    if (record == nullptr)
        return IsInitialised();
    const CItemDef* item = FindItem(record->itemId);
    AddIcon(item, m_iconContainer);
    std::string line = RewardAmountText(item, record->amount);
    line += !record->text.empty() ? record->text : ItemName(item);
    // The limit covers amount and name together; the detail is added after the cut, so the final
    // line can be longer than 25 characters.
    if (!record->detail.empty())
        line = Utils::TrimText(line, kDetailLineLength) + " (" + record->detail + ")";
    if (m_text != nullptr)
        m_text->setString(line);
    return IsInitialised();
}

// ---------------------------------------------------------------- text row

void CTextSlot::AddText(const std::string& text, CGenericScrollList* list)
{
    if (list == nullptr)
        return;
    for (const std::string& line : Utils::SplitString(text, '\n'))
        list->AddElement(STSInitInfo(line), false);
}

CTextSlot::~CTextSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTextSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("text", &CTextSlot::m_text),
    };
    return &kMembers;
}

bool CTextSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const STSInitInfo*>(&info);
    if (m_text != nullptr)
    {
        m_text->setString(record != nullptr ? record->text : std::string());
        m_text->setPosition(kengine::Point(0, 5));
        // Read only after setString, since the label's size depends on its text. A label 20 high
        // gives a row 30 high.
        const kengine::Size& size = m_text->getContentSize();
        setContentSize(kengine::Size(size.width, size.height + 10));
    }
    SetClickSound(false);
    return IsInitialised();
}
