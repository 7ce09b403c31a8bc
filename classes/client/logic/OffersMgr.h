// The timed shop offers the backend publishes as "offer" entities: a reduced price for a shop
// item during a time window, for one universe or for all. Every lookup counts only the offers
// active at the current server time (start < now < end).
#pragma once

#include "content/ItemDefs.h"
#include "system/core/VexaLatentResult.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CVexaStorageMgr;

class COffersMgr
{
public:
    struct SOffer
    {
        int32_t itemId = 0;
        int32_t offerPrice = 0;
        int64_t startTime = 0; // seconds
        int64_t endTime = 0;   // seconds
        std::string universe;
    };

    COffersMgr() = default;
    virtual ~COffersMgr();
    COffersMgr(const COffersMgr&) = delete;
    COffersMgr& operator=(const COffersMgr&) = delete;

    // Loads the offers; the list read replaces the one of the previous successful load. In the
    // universe "limbo" it succeeds at once without a request. A load still pending fails (-1)
    // first, as it does when the manager ends.
    CVexaLatentResult* Init(CVexaStorageMgr* storage, const std::string& universe);
    void End();

    const SOffer* GetOfferForItem(int itemId) const;
    // The same offer to change in place; a change to one of the game's own offers lasts through
    // later loads.
    SOffer* GetOfferForItemModif(int itemId);
    int GetNumOffers() const;
    // Active offers whose item is a shop pack of that category.
    int GetNumOffersByCategory(CItemDef::ECategory category) const;

    const std::vector<SOffer>& GetAllOffers() const { return m_offers; }
    // An offer of the game's own (the starter pack). It stays through later loads, which replace
    // only the backend's offers; a second one for the same item replaces the first.
    void AddOffer(const SOffer& offer);
    CVexaLatentResult* GetResult() { return &m_result; }

    // Parses the backend's array of offers; false when the text is not a JSON array.
    static bool ParseOffers(const std::string& text, std::vector<SOffer>& out);

    // The current server time in seconds (the server client's by default); tests set their own.
    typedef std::function<int64_t()> TClock;
    static void SetClock(TClock clock) { ms_clock = std::move(clock); }

private:
    static int64_t _Now();
    bool _IsActive(const SOffer& offer, int64_t now) const
    {
        return offer.startTime < now && now < offer.endTime;
    }
    void OnOffersReadyCB(CVexaLatentObject* latent);

    static TClock ms_clock;

    // The game's own offers are the list's tail: what a command changed there in place (the
    // starter pack's countdown, GetOfferForItemModif) is kept before the list is made anew.
    void _KeepGameOffers();
    void _SetLoadedOffers(std::vector<SOffer> loaded);

    std::vector<SOffer> m_offers; // the loaded ones, then the game's own
    std::vector<SOffer> m_gameOffers;
    CVexaLatentResult m_result;
    CVexaLatentObject* m_pQuery = nullptr;
};
