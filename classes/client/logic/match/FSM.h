// The finite-state machine of the match, the minigame and the game scene. States derive from
// FSM<T>::TState, are registered under int ids and owned by the machine; the owner forwards its
// per-frame update to the current state, and states move on with GotoState.
//
//   m_fsm.SetOwner(this);
//   m_fsm.SetInTransition(false);
//   m_fsm.RegisterState<TStateIdle>(0);
//   m_fsm.GotoState(0);
//   ... m_fsm.GetCurrentState()->Update(dt);
#pragma once

#include "system/core/VexaLogger.h"

#include <map>
#include <memory>

template <class T> class FSM
{
public:
    class TState
    {
    public:
        // No user-provided constructor: RegisterState value-initialises, so the fields of a
        // concrete state start at zero.
        virtual ~TState() = default;
        virtual bool Init(FSM<T>* machine, int id)
        {
            m_machine = machine;
            m_id = id;
            return IsOk();
        }
        virtual bool IsOk() const { return m_machine != nullptr; }
        virtual void End() { m_machine = nullptr; }
        virtual int GetID() const { return m_id; }
        virtual void OnEnter() {}
        virtual void Update(float) {}
        virtual void OnExit() {}
        virtual void GotoState(int id)
        {
            if (m_machine != nullptr)
                m_machine->GotoState(id);
        }

        FSM<T>* GetMachine() const { return m_machine; }
        T* GetOwner() const { return m_machine != nullptr ? m_machine->GetOwner() : nullptr; }

    private:
        FSM<T>* m_machine = nullptr;
        int m_id = 0;
    };

    FSM() = default;
    virtual ~FSM() { End(); }
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // A second registration under one id is logged; the new state replaces (and deletes) the old.
    template <class S> void RegisterState(int id)
    {
        auto it = m_states.find(id);
        if (it != m_states.end())
            VexaLogger("WARN", "FSM: State ID %d already registered!", id);
        std::unique_ptr<TState> state(new S());
        state->Init(this, id);
        if (it != m_states.end())
        {
            // The machine must not keep pointing at the deleted state.
            if (m_current == it->second.get())
                m_current = state.get();
            it->second = std::move(state);
        }
        else
        {
            m_states.emplace(id, std::move(state));
        }
    }

    // Leaves the current state and enters the one registered under id. An id never registered is
    // logged and the machine stays where it is. A GotoState made while the current state is
    // being left (from its OnExit) does not leave it a second time and wins over the one
    // leaving: the machine ends in the state the OnExit asked for.
    void GotoState(int id)
    {
        const bool nested = m_inTransition;
        m_inTransition = true;
        auto it = m_states.find(id);
        if (it == m_states.end())
        {
            VexaLogger("ERROR", "FSM: Goto undefined state %d", id);
            m_inTransition = nested;
            return;
        }
        if (m_current != nullptr && !nested)
        {
            TState* leaving = m_current;
            leaving->OnExit();
            if (m_current != leaving)
                return;
        }
        m_current = it->second.get();
        m_inTransition = false;
        m_current->OnEnter();
    }

    // Deletes every state; no current state remains.
    void End()
    {
        m_current = nullptr;
        m_states.clear();
    }

    TState* GetCurrentState() const { return m_current; }
    TState* GetState(int id) const
    {
        auto it = m_states.find(id);
        return it != m_states.end() ? it->second.get() : nullptr;
    }
    std::size_t GetNumStates() const { return m_states.size(); }

    T* GetOwner() const { return m_owner; }
    void SetOwner(T* owner) { m_owner = owner; }
    bool IsInTransition() const { return m_inTransition; }
    void SetInTransition(bool on) { m_inTransition = on; }

private:
    std::map<int, std::unique_ptr<TState>> m_states;
    TState* m_current = nullptr;
    T* m_owner = nullptr;
    bool m_inTransition = false;
};
