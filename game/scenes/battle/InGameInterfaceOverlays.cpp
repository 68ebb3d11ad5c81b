// The HUD's overlays: kill combo and wave-up banners, battle banners and
// tutorial overlays (the pause popup and the result screen have files of
// their own). Their removal is complete, so leaving the battle clears
// whatever is shown; the overlays themselves are built as the battle screen
// grows, and until then their operations show nothing.
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"

// --- kill combo and wave-up banners ----------------------------------------------

// The combo timer, the combo's end with its bonus banner and the wave-up
// banner come with the kill combo's banners.
void InGameInterface::KillComboCheck() {}
void InGameInterface::CreateBonus() {}
void InGameInterface::CreateWaveUp() {}

void InGameInterface::DeleteKillCombo() {
    m_KillCombo = 0;
    RemoveElement(m_KillComboLabel);
}

void InGameInterface::DeleteBonus() { RemoveElement(m_BonusLabel); }

void InGameInterface::WaveTextOpacity(int opacity) {
    SetLabelOpacity(m_WaveUpTitle, opacity);
    SetLabelOpacity(m_WaveUpNumber, opacity);
}

void InGameInterface::DeleteWaveUp() {
    RemoveElement(m_WaveUpTitle);
    RemoveElement(m_WaveUpNumber);
    RemoveElement(m_WaveUpBanner);
}

// --- battle banners ------------------------------------------------------------------

// The change-commander banner, the best-condition badge with its exit, the
// boss warning and the boss card come with the battle banners.
void InGameInterface::CreateChangeCommander() {}
void InGameInterface::CreateBestCondition() {}
void InGameInterface::DeleteBestCondition() {}
void InGameInterface::CreateBossEffect() {}
void InGameInterface::AppearBossEffect(int) {}

void InGameInterface::DeleteChangeCommander() { RemoveElement(m_ChangeCommanderBanner); }

void InGameInterface::DeleteBestConditionImage() { RemoveElement(m_BestConditionBadge); }

void InGameInterface::DeleteBossEffect() {
    RemoveElement(m_BossWarning);
    RemoveElement(m_BossWarningBg);
}

void InGameInterface::DisappearBossEffect() {
    RemoveElement(m_BossCardBg);
    RemoveElement(m_BossCardPicture);
    RemoveElement(m_BossCardWave);
    RemoveElement(m_BossCardName);
}

// --- tutorial overlays ----------------------------------------------------------------

// The controller hints and the how-to-play pages come with the tutorial's
// overlays.
void InGameInterface::CreateControllTutorial(int) {}
void InGameInterface::CreateTutorialHowtoPlay() {}
void InGameInterface::MoveTutorialHowtoPlay(int) {}
void InGameInterface::CloseTutorialHowtoPlay() {}

void InGameInterface::TutoTextOpacity(int opacity) { SetLabelOpacity(m_TutoText, opacity); }

void InGameInterface::DeleteControllTutorial() {
    RemoveElement(m_TutoImage);
    RemoveElement(m_TutoHand);
    RemoveElement(m_TutoText);
}

void InGameInterface::DeleteTutorialHowtoPlay() {
    RemoveElement(m_HowtoStartButton);
    RemoveElement(m_HowtoLeftArrow);
    RemoveElement(m_HowtoRightArrow);
    RemoveElement(m_HowtoPage);
}
