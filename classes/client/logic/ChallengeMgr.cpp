#include "logic/ChallengeMgr.h"

#include "data/CardData.h"

CChallengeMgr* CChallengeMgr::ms_pInstance = nullptr;

CChallengeMgr::CChallengeMgr() : m_previous(ms_pInstance)
{
    ms_pInstance = this;
}

CChallengeMgr::~CChallengeMgr()
{
    Clear();
    if (ms_pInstance == this)
        ms_pInstance = m_previous;
}

CCardData* CChallengeMgr::GetCardDataFormDefId(int cardDefId)
{
    auto it = m_cards.find(cardDefId);
    if (it != m_cards.end())
        return it->second;
    CCardData* card = new CCardData();
    if (!card->Init(CCardData::TCDInitInfo(cardDefId, true, false)))
    {
        delete card;
        return nullptr;
    }
    m_cards[cardDefId] = card;
    return card;
}

void CChallengeMgr::Clear()
{
    for (auto& entry : m_cards)
        delete entry.second;
    m_cards.clear();
}
