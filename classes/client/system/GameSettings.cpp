// The game's tuning table with its defaults.
#include "kengine/Log.h"
#include "system/ConfigJson.h"
#include "system/GlobalConfig.h"

using ConfigJson::ReadBool;
using ConfigJson::ReadDouble;
using ConfigJson::ReadInt;
using ConfigJson::ReadString;

// The support, terms and privacy links are built from m_domain_link. Members are initialised in
// the order the class declares them, whatever the order here, so m_domain_link must stay declared
// before those three. The remaining defaults are not set in this constructor.
CGlobalConfig::SGameSettings::SGameSettings()
    : m_ZRPrivacyURL("https://www.vexamobile.example/privacy"), m_domain_link("https://www.kestrova.example"),
      m_support_link(m_domain_link + "/support"), m_terms_link(m_domain_link + "/legal/terms"),
      m_privacity_link(m_domain_link + "/legal/privacy")
{
}

// The table is read-only for the configuration code. Returning false makes SaveToSections free its
// section and add nothing to the target object.
bool CGlobalConfig::SGameSettings::SaveSettings(cJSON* object) const
{
    if (object != nullptr)
        kengine::Log("Not saveable");
    return false;
}

// Fills the whole table from the merged sections. A member left out returns to its default and
// does not keep its present value: if one record sets maxSimultaneousOffers to 3 and the next
// omits it, the second load restores the default. An empty object therefore resets everything. A
// new setting needs its line here, or the record cannot change it.
bool CGlobalConfig::SGameSettings::LoadSettings(const cJSON* m)
{
    // A freshly constructed table supplies the defaults, so they are written down once, with the
    // members and the constructor, and not repeated in the reads below.
    const SGameSettings d; // the defaults
    // For the integers the default covers absence only. A value of the wrong type gives 0, so "10"
    // in quotes reads as 0 and not as the default.
    m_sponsorLvl = ReadInt(m, "sponsorLvl", d.m_sponsorLvl);
    m_sponsorInvitations = ReadInt(m, "sponsorInvitations", d.m_sponsorInvitations);
    m_sponsorRewardPDef = ReadInt(m, "sponsorRewardPDef", d.m_sponsorRewardPDef);
    // Text behaves differently from the numbers: a value of the wrong type gives the default,
    // while an empty string counts as present and replaces it.
    m_sponsorReward = ReadString(m, "sponsorReward", d.m_sponsorReward);
    m_chat_maxUsers = ReadInt(m, "chat_maxUsers", d.m_chat_maxUsers);
    m_chat_ticksToUpdateInside = ReadInt(m, "chat_ticksToUpdateInside", d.m_chat_ticksToUpdateInside);
    m_chat_ticksToUpdateOutside = ReadInt(m, "chat_ticksToUpdateOutside", d.m_chat_ticksToUpdateOutside);
    m_chat_ticksToRefresh = ReadInt(m, "chat_ticksToRefresh", d.m_chat_ticksToRefresh);
    m_chat_maxLifeTime = ReadInt(m, "chat_maxLifeTime", d.m_chat_maxLifeTime);
    m_chat_maxChatLines = ReadInt(m, "chat_maxChatLines", d.m_chat_maxChatLines);
    // Only JSON true switches this on; the number 1 reads as false, even where the default is
    // true.
    m_league_oldPLayers = ReadBool(m, "league_oldPLayers", d.m_league_oldPLayers);
    m_league_resultsTime = ReadInt(m, "league_resultsTime", d.m_league_resultsTime);
    m_league_playTime = ReadInt(m, "league_playTime", d.m_league_playTime);
    m_accountCreationGems = ReadInt(m, "accountCreationGems", d.m_accountCreationGems);
    m_ranking_maxUsers = ReadInt(m, "ranking_maxUsers", d.m_ranking_maxUsers);
    m_ranking_updateTime = ReadInt(m, "ranking_updateTime", d.m_ranking_updateTime);
    m_rankingAssoc_maxUsers = ReadInt(m, "rankingAssoc_maxUsers", d.m_rankingAssoc_maxUsers);
    m_rankingAssoc_updateTime = ReadInt(m, "rankingAssoc_updateTime", d.m_rankingAssoc_updateTime);
    m_socialNotifications_UpdateTicks =
        ReadInt(m, "socialNotifications_UpdateTicks", d.m_socialNotifications_UpdateTicks);
    m_socialNotifications_ExpirationSeconds =
        ReadInt(m, "socialNotifications_ExpirationSeconds", d.m_socialNotifications_ExpirationSeconds);
    m_duelsMaxLifeTime = ReadInt(m, "duelsMaxLifeTime", d.m_duelsMaxLifeTime);
    m_duelMaxUsersToFind = ReadInt(m, "duelMaxUsersToFind", d.m_duelMaxUsersToFind);
    m_duelMaxReports = ReadInt(m, "duelMaxReports", d.m_duelMaxReports);
    m_duelMeritScaleFactor = ReadInt(m, "duelMeritScaleFactor", d.m_duelMeritScaleFactor);
    // This lifetime and the three expirations after it are read as doubles, so a fraction or a
    // value beyond the int range is not narrowed on reading.
    m_associationRequestLifetime =
        ReadDouble(m, "associationRequestLifetime", d.m_associationRequestLifetime);
    m_blackBoardExpiration = ReadDouble(m, "blackBoardExpiration", d.m_blackBoardExpiration);
    m_chatLogExpiration = ReadDouble(m, "chatLogExpiration", d.m_chatLogExpiration);
    m_leagueExpiration = ReadDouble(m, "leagueExpiration", d.m_leagueExpiration);
    m_eventsMaxLifetime = ReadInt(m, "eventsMaxLifetime", d.m_eventsMaxLifetime);
    m_ZRPrivacyURL = ReadString(m, "ZRPrivacyURL", d.m_ZRPrivacyURL);
    m_registerNewMailTemplate = ReadString(m, "registerNewMailTemplate", d.m_registerNewMailTemplate);
    m_registerNewMailUnderageTemplate =
        ReadString(m, "registerNewMailUnderageTemplate", d.m_registerNewMailUnderageTemplate);
    m_changePasswordMailTemplate =
        ReadString(m, "changePasswordMailTemplate", d.m_changePasswordMailTemplate);
    m_changePasswordMailUnderageTemplate =
        ReadString(m, "changePasswordMailUnderageTemplate", d.m_changePasswordMailUnderageTemplate);
    m_maxSimultaneousOffers = ReadInt(m, "maxSimultaneousOffers", d.m_maxSimultaneousOffers);
    m_app_pro = ReadString(m, "app_pro", d.m_app_pro);
    m_content_link = ReadString(m, "content_link", d.m_content_link);
    // Changing the domain does not change the links below. Their defaults were built from the
    // default domain, so a record that sets domain_link alone still leaves support_link at
    // "/support" on the default one. A record that moves the site has to give all four.
    m_domain_link = ReadString(m, "domain_link", d.m_domain_link);
    m_support_link = ReadString(m, "support_link", d.m_support_link);
    m_terms_link = ReadString(m, "terms_link", d.m_terms_link);
    m_privacity_link = ReadString(m, "privacity_link", d.m_privacity_link);
    m_recalculateActiveUsersSeconds =
        ReadInt(m, "recalculateActiveUsersSeconds", d.m_recalculateActiveUsersSeconds);
    m_activeUserTimeInSeconds = ReadInt(m, "activeUserTimeInSeconds", d.m_activeUserTimeInSeconds);
    m_occupancyMedium = ReadInt(m, "occupancyMedium", d.m_occupancyMedium);
    m_occupancyHigh = ReadInt(m, "occupancyHigh", d.m_occupancyHigh);
    m_occupancyFull = ReadInt(m, "occupancyFull", d.m_occupancyFull);
    m_currentTCVersion = ReadInt(m, "currentTCVersion", d.m_currentTCVersion);
    m_deadlineTCTS = ReadInt(m, "deadlineTCTS", d.m_deadlineTCTS);
    m_mailDefaultExpireSeconds = ReadInt(m, "mailDefaultExpireSeconds", d.m_mailDefaultExpireSeconds);
    m_mailExpireAdditionalSeconds =
        ReadInt(m, "mailExpireAdditionalSeconds", d.m_mailExpireAdditionalSeconds);
    m_numSessionsForNonBuyerOfferPopup =
        ReadInt(m, "numSessionsForNonBuyerOfferPopup", d.m_numSessionsForNonBuyerOfferPopup);
    m_numSessionsForStarterPackOffer =
        ReadInt(m, "numSessionsForStarterPackOffer", d.m_numSessionsForStarterPackOffer);
    m_numSessionsForStarterPackOfferReminder =
        ReadInt(m, "numSessionsForStarterPackOfferReminder", d.m_numSessionsForStarterPackOfferReminder);
    m_starterPackOfferExpireSeconds =
        ReadInt(m, "starterPackOfferExpireSeconds", d.m_starterPackOfferExpireSeconds);
    m_starterPackId = ReadInt(m, "starterPackId", d.m_starterPackId);
    // Read as an integer, but a JSON true or false is accepted as well and gives 1 or 0.
    m_starterPackOffer = ReadInt(m, "starterPackOffer", d.m_starterPackOffer);
    m_universeFussion = ReadBool(m, "universeFussion", d.m_universeFussion);
    m_maxServerTimeDiscrepancy = ReadInt(m, "maxServerTimeDiscrepancy", d.m_maxServerTimeDiscrepancy);
    // Wrong types are absorbed by the readers and not reported, so a false result from
    // LoadFromSections for this table comes from the sections or their merging.
    return true;
}
