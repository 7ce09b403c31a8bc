// The mail commands over the player's mailbox (CMailMgrData): send (the receiver found by nick
// when no user id is given, then told by a social notification and a push), read, delete, count,
// read a page, and claim a mail's gifts (given, the game saved, then the claim recorded).
#pragma once

#include "data/MailData.h"
#include "logic/GameCommand.h"

#include <string>
#include <vector>

class CChampionshipLookups;
class CMailMgrData;
class CVexaLatentObject;

// Commands that wait on one latent result at a time, dropped when they are deleted first.
class CGameCmdMailBase : public CGameCommand
{
public:
    ~CGameCmdMailBase() override;

protected:
    template <class C> void _Wait(CVexaLatentObject* latent, void (C::*cb)(CVexaLatentObject*))
    {
        _Wait(latent, TVexaDelegate<void(CVexaLatentObject*)>(static_cast<C*>(this), cb));
    }
    void _Wait(CVexaLatentObject* latent, const TVexaDelegate<void(CVexaLatentObject*)>& delegate);
    void _Arrived() { m_pWaiting = nullptr; }
    static CMailMgrData* Mailbox();

private:
    CVexaLatentObject* m_pWaiting = nullptr;
    TVexaDelegate<void(CVexaLatentObject*)> m_waitingCB;
};

class CGameCmdSendMail : public CGameCmdMailBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string receiverNick;
        std::string subject;
        std::string text;
        // Empty: the receiver is found by nick.
        std::string receiverUserId;
        CMailData::TGifts gifts; // shop pack id -> count
    };

    bool Init(const TInitInfoBase& info) override;
    // Subject and text are both given.
    bool CanExecute() const override;
    void DoExecute() override;

    const std::string& GetReceiverUserId() const { return m_receiverUserId; }
    const std::string& GetMailId() const { return m_mailId; }
    const TInitInfo& GetInfo() const { return m_info; }
    // Where the receiver's blackboard is fetched; null goes back to the championship manager.
    static void SetLookups(CChampionshipLookups* lookups) { ms_pLookups = lookups; }

private:
    static CChampionshipLookups* ms_pLookups;
    void _Send();
    void OnProfilesFoundCB(CVexaLatentObject* latent);
    void OnSentCB(CVexaLatentObject* latent);
    void OnBlackBoardCB(CVexaLatentObject* latent);

    TInitInfo m_info;
    std::string m_receiverUserId;
    std::string m_receiverBlackBoardId;
    std::string m_mailId;
};

class CGameCmdReadMail : public CGameCmdMailBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string mailId;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    std::string m_mailId;
};

class CGameCmdDeleteMail : public CGameCmdMailBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::vector<std::string> mailIds;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void OnDeletedCB(CVexaLatentObject* latent);
    std::vector<std::string> m_mailIds;
};

class CGameCmdCountMails : public CGameCmdMailBase
{
public:
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        int count = 0;
    };
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    void OnCountedCB(CVexaLatentObject* latent);
    TCmdResult m_result;
};

class CGameCmdMailPageRead : public CGameCmdMailBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int page = 0;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void OnPageReadCB(CVexaLatentObject* latent);
    int m_page = 0;
};

// Refused for a mail that is not on the page or whose claim gives nothing (claimed, gifts given,
// a sender who may not give them: CMailMgrData::ClaimableGifts).
class CGameCmdClaimMailReward : public CGameCmdMailBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        const CMailData* mail = nullptr;
    };
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void OnSavedCB(CVexaLatentObject* latent);
    void OnClaimRecordedCB(CVexaLatentObject* latent);

    std::string m_mailId;
    std::string m_given;
};
