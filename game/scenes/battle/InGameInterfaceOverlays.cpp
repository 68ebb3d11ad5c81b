// The HUD's tutorial overlays (the pause popup, the result screen, the kill
// combo and wave-up banners and the battle banners have files of their own).
// Their removal is complete, so leaving the battle clears whatever is shown.
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"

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
