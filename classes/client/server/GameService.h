// The game's gateway to its backend and its persistent state. This is the part that exists before
// any connection: the platform user defaults, the key-value store "GameData.dat" (with the move of
// an older installation's keys out of the preferences), the per-frame update and the pause and
// resume of game activity. Connecting, login and the game life cycle come on top of it.
#pragma once

class CVexaKeyValueStore;
class CVexaLatentResult;
class CVexaUserDefaults;

class CGameControllerBase
{
public:
    struct TInitInfoBase
    {
        virtual ~TInitInfoBase() = default;
    };

    CGameControllerBase() = default;
    virtual ~CGameControllerBase();
    CGameControllerBase(const CGameControllerBase&) = delete;
    CGameControllerBase& operator=(const CGameControllerBase&) = delete;

    // False when the user defaults or the key-value store could not be created.
    virtual bool Init(const TInitInfoBase& info);
    virtual void End();

    bool IsInitialised() const { return m_bInitialised; }
    bool IsConnected() const { return m_bConnected; }
    CVexaUserDefaults* GetUserDefaults() const { return m_pUserDefaults; }
    CVexaKeyValueStore* GetKeyValueStore() const { return m_pKeyValueStore; }

    // The keys an older installation kept in the platform preferences.
    static const char* const ms_migratedKeys[];

protected:
    void _MigrateFromUserDefaults();

    CVexaUserDefaults* m_pUserDefaults = nullptr;
    CVexaKeyValueStore* m_pKeyValueStore = nullptr;
    bool m_bInitialised = false;
    bool m_bConnected = false;
};

class CGameService : public CGameControllerBase
{
public:
    static CGameService* GetInstance() { return ms_pInstance; }

    CGameService();
    ~CGameService() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;
    virtual void Update(float dt);

    bool IsGameStarted() const { return m_bGameStarted; }
    bool IsActivityPaused() const { return m_bActivityPaused; }
    // Null while saving is not allowed (no game started).
    CVexaLatentResult* SaveGameData(bool force);

    // The session clock: started once per resume, ended once per pause.
    void StartSessionTime();
    void EndSessionTime();
    bool IsSessionTimeRunning() const { return m_bSessionTimeRunning; }
    unsigned int GetSessionStartCount() const { return m_nSessionStarts; }

    void PauseAllGameActivity();
    void ResumeAllGameActivity();

private:
    static CGameService* ms_pInstance;

    bool m_bGameStarted = false;
    bool m_bActivityPaused = false;
    bool m_bSessionTimeRunning = false;
    unsigned int m_nSessionStarts = 0;
};
