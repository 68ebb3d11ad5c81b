#pragma once
#include <vector>

namespace eng {
class Node;
}
class CEffect;

// Owns the battle's effects from AddEffect until they are deleted: forwards
// the frame update, the pause and the resume to all of them, and deletes
// finished ones, at most one per DestoryCheck call (so at most one a frame).
// One manager lives for one battle.
class CEffectManager {
public:
    // The manager, made (empty) on first use.
    static CEffectManager* get_instance();
    // Deletes the manager, not the effects: empty it with DestoryEffect
    // first. Nothing when there is none.
    static void releaseinstance();

    // Appends `effect` (made with new by the caller); the manager owns it.
    void AddEffect(CEffect* effect);
    // UpdateEffect / PauseEffect / ResumeEffect on every listed effect,
    // front to back, finished ones included.
    void UpdateCheck();
    void PauseCheck();
    void ResumeCheck();
    // Keeps `layer` (the battle layer, not owned) and deletes the first
    // finished effect of the list, if any.
    void DestoryCheck(eng::Node* layer);
    // Deletes every effect, running or finished; their nodes leave the layer.
    void DestoryEffect();

    eng::Node* m_Layer = nullptr;           // the battle layer of the last DestoryCheck
    std::vector<CEffect*> m_EffectList;     // owned, in the order added

    static CEffectManager* instance;

private:
    CEffectManager() = default;
    ~CEffectManager() = default;
    CEffectManager(const CEffectManager&) = delete;
    CEffectManager& operator=(const CEffectManager&) = delete;
};
