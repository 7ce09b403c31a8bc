// CSponsorHandler: the player's side of sponsor codes, saved in the player's data as "sponsor".
// The player's own code (five digits or capitals, longer while the drawn one is taken), the
// sponsor set by the sponsor-code command with the mail that tells him, and at "sponsorLvl" the
// completed invitation on the sponsor's blackboard with his reward mail.
#pragma once

#include <map>
#include <memory>
#include <string>

struct cJSON;
class CMPBlackBoardData;
class CVexaLatentObject;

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
        // The backend said nobody else holds myCode (204); until then each start checks it.
        bool codeChecked = false;
    };

    static constexpr int kFirstCodeLength = 5;
    // A server that finds every drawn code taken stops the growth here (checked at the next start).
    static constexpr int kMaxCodeLength = 10;
    // Saves of the sponsor's blackboard after the first, each after a 409.
    static constexpr int kMaxConflictRetries = 5;

    CSponsorHandler();
    ~CSponsorHandler();
    // A copy takes the saved part only: searches and a blackboard belong to their handler.
    CSponsorHandler(const CSponsorHandler& other);
    CSponsorHandler& operator=(const CSponsorHandler& other);

    void Init();
    // Only non-empty texts, "notified" when set (as 1) and "invitations" above 0. The caller
    // owns the object.
    cJSON* SaveToJSON() const;
    // Each key with an empty or 0 default; no object is a new handler. Then the own code.
    void LoadFromJSON(const cJSON* object);

    // A new own code when there is none, then its check against the public profiles.
    void CreateCode();
    void UpdateCode() { CreateCode(); }
    // Another player's public profile holds the own code: a new one of the same length.
    void RedrawCode()
    {
        m_data.myCode.clear();
        CreateCode();
    }
    // Looks for another public profile holding the own code; nothing found (204) confirms it.
    void CheckCode();
    void OnCodeValidated(CVexaLatentObject* result);
    // A digit or a capital letter, one of the two drawn at random.
    static std::string GetRandomLetter();
    // An entered code as it is compared: ASCII letters upper-cased, blanks at either end cut.
    static std::string NormalizeCode(const std::string& text);

    bool CanBeSponsored() const;
    bool HasToNotify() const;
    // Runs the sponsor-code command with the code upper-cased; its latent result.
    CVexaLatentObject* CheckSponsor(const std::string& code);
    // The sponsor found for the code the player entered; a sponsor with fewer completed
    // invitations than "sponsorInvitations" is mailed.
    void SetSponsor(const std::string& code, const std::string& sponsorUserId, const std::string& sponsorNick,
                    int sponsorInvitations);
    // A code was entered and its sponsor set.
    bool HasSponsor() const { return !m_data.friendCode.empty() || !m_data.sponsorUID.empty(); }
    // The completed invitations read from the player's own blackboard.
    void UpdateInvitations(int invitations) { m_data.invitations = invitations; }
    // At "sponsorLvl": one completed invitation on the sponsor's blackboard and his reward mail.
    void OnLevelUp();
    // A sponsor reward mail may still be claimed.
    bool HasRewardsLeft() const { return m_data.invitations > m_data.rewardsClaimed; }
    void AddRewardClaimed() { ++m_data.rewardsClaimed; }
    // The "sponsorReward" setting: pairs "item:amount" separated by commas; a repeated item keeps
    // the last amount, a pair that is not two whole numbers is dropped.
    static std::map<int, int> ParseRewards(const std::string& text);
    std::map<int, int> GetSponsorRewards() const;
    // The localised names of the reward items, in the setting's order, joined by ",".
    std::string GetRewardLbl() const;
    // Refreshes the sponsor's nick from the public profile holding the friend code.
    void CheckSponsorNick();

    const SSponsorData& GetData() const { return m_data; }
    int GetCodeLength() const { return m_codeLength; }
    // A level-up's update of the sponsor's blackboard is under way.
    bool IsUpdatingSponsor() const { return m_pBlackBoard != nullptr; }

private:
    void _Detach();
    void _Watch(CVexaLatentObject*& slot, CVexaLatentObject* result, void (CSponsorHandler::*cb)(CVexaLatentObject*));
    void SetNotificationMail();
    void SendRewardMail();
    void Notify(bool sendReward);
    void OnSponsorBoardFoundCB(CVexaLatentObject* result);
    void _UpdateSponsorBoard();
    void OnSponsorBoardSavedCB(CVexaLatentObject* result);
    void OnSponsorBoardReloadedCB(CVexaLatentObject* result);
    void OnSponsorNickFoundCB(CVexaLatentObject* result);

    SSponsorData m_data;
    int m_codeLength = kFirstCodeLength;
    // The sponsor's blackboard while it is being updated; a finished one waits in m_pRetired
    // until the next update, since its own save result is what reports the end.
    std::unique_ptr<CMPBlackBoardData> m_pBlackBoard;
    std::unique_ptr<CMPBlackBoardData> m_pRetired;
    int m_conflicts = 0;
    CVexaLatentObject* m_pCodeSearch = nullptr;
    CVexaLatentObject* m_pBoardSearch = nullptr;
    CVexaLatentObject* m_pBoardSave = nullptr;
    CVexaLatentObject* m_pNickSearch = nullptr;
};
