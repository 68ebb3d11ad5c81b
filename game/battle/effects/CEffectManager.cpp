/*
 * Runs the effect list as a singleton. Effects enter through AddEffect, get the frame, pause and
 * resume calls by list walks, and leave one at a time through DestoryCheck once finished or all
 * together through DestoryEffect. The list holds raw pointers, so deleting the manager frees no
 * effect.
 */
#include "game/battle/effects/CEffectManager.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/battle/effects/CEffect.h"
#include "game/ui/ImageDraw.h"

CEffectManager* CEffectManager::instance = nullptr;

CEffectManager* CEffectManager::get_instance() {
    if (!instance) instance = new CEffectManager();
    return instance;
}

void CEffectManager::releaseinstance() {
    if (!instance) return;
    delete instance;
    // Without this the next get_instance would return the deleted manager instead of making a new
    // one.
    instance = nullptr;
}

void CEffectManager::AddEffect(CEffect* effect) { m_EffectList.push_back(effect); }

// Index loops: an effect's operations never touch the list, but stay safe.
void CEffectManager::UpdateCheck() {
    for (size_t i = 0; i < m_EffectList.size(); ++i) m_EffectList[i]->UpdateEffect();
}

void CEffectManager::PauseCheck() {
    for (size_t i = 0; i < m_EffectList.size(); ++i) m_EffectList[i]->PauseEffect();
}

void CEffectManager::ResumeCheck() {
    for (size_t i = 0; i < m_EffectList.size(); ++i) m_EffectList[i]->ResumeEffect();
}

void CEffectManager::DestoryCheck(eng::Node* layer) {
    m_Layer = layer;
    for (auto it = m_EffectList.begin(); it != m_EffectList.end(); ++it) {
        CEffect* effect = *it;
        if (!effect->isDestroyEffect()) continue;
        // Still shown: its sprite leaves the layer given, its holder goes.
        if (eng::Sprite* sprite = effect->m_Image.Sprite())
            if (m_Layer) m_Layer->removeChild(sprite, true);
        effect->m_Image.ResetKeepingNodes();
        delete effect;
        // The erase invalidates the iterator, so the walk must end here. Three effects finished in
        // the same frame therefore need three calls.
        m_EffectList.erase(it);
        return;
    }
}

void CEffectManager::DestoryEffect() {
    for (CEffect* effect : m_EffectList) delete effect;
    m_EffectList.clear();
}
