// CSponsorHandler: the player's side of sponsor codes, saved in the player's data as "sponsor".
// So far the saved record, the calls the player's data makes and the sponsor set by the
// sponsor-code command; generating and checking the player's own code, the mails to the sponsor
// and the sponsor's rewards come with sponsor codes, so a level-up has no sponsor to tell.
#pragma once

#include <map>
#include <string>

struct cJSON;

class CSponsorHandler
{
public:
    struct SSponsorData
    {
        std::string friendCode;
        std::string sponsorUID;
        std::string sponsorNick;
        bool notified = false;
        std::string myCode;
        int invitations = 0;
        // Sponsor rewards claimed from mails; a reward mail gives only while invitations exceed it.
        int rewardsClaimed = 0;
    };

    static constexpr int kFirstCodeLength = 5;

    void Init();
    // Only non-empty texts, "notified" when set (as 1) and "invitations" above 0. The caller
    // owns the object.
    cJSON* SaveToJSON() const;
    // Each key with an empty or 0 default; no object is a new handler.
    void LoadFromJSON(const cJSON* object);
    void OnLevelUp() {}
    // The sponsor found for the code the player entered. The sponsor's completed invitations
    // decide the mail to the sponsor, which comes with the mail commands.
    void SetSponsor(const std::string& code, const std::string& sponsorUserId, const std::string& sponsorNick,
                    int sponsorInvitations);
    // A code was entered and its sponsor set.
    bool HasSponsor() const { return !m_data.friendCode.empty() || !m_data.sponsorUID.empty(); }
    // The completed invitations read from the player's own blackboard.
    void UpdateInvitations(int invitations) { m_data.invitations = invitations; }
    // A sponsor reward mail may still be claimed.
    bool HasRewardsLeft() const { return m_data.invitations > m_data.rewardsClaimed; }
    void AddRewardClaimed() { ++m_data.rewardsClaimed; }
    // The "sponsorReward" setting: pairs "item:amount" separated by commas; a repeated item keeps
    // the last amount, a pair that is not two whole numbers is dropped.
    static std::map<int, int> ParseRewards(const std::string& text);

    const SSponsorData& GetData() const { return m_data; }

private:
    SSponsorData m_data;
    int m_codeLength = kFirstCodeLength;
};
