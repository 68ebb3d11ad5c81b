// The HUD's overlays: pause popup, result screen and tutorial overlays (the
// kill combo and wave-up banners and the battle banners have files of their
// own). Their removal is complete, so leaving the battle clears whatever is
// shown; the overlays themselves are built as the battle screen grows, and
// until then their operations show nothing.
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"

// --- pause popup ------------------------------------------------------------------

// The pause popup with the quests' progress comes with the pause.
void InGameInterface::CreatePause(int) {}

void InGameInterface::DeletePause() {
    if (m_PauseButton && m_PauseButton->m_Sprite) m_PauseButton->m_Sprite->setOpacity(255);
    RemoveElement(m_ResumeButton);
    RemoveElement(i_QuitBt);
    RemoveElement(m_PauseTitle);
    for (int i = 0; i < 3; ++i) {
        RemoveElement(m_PauseQuestRow[i]);
        RemoveElement(m_PauseQuestText[i]);
        RemoveElement(m_PauseQuestReward[i]);
    }
    RemoveElement(m_PauseTable);
}

// --- result screen ------------------------------------------------------------------

// The finished quests' replacement and reward come with the result screen.
void InGameInterface::RefleshQuest(int) {}
void InGameInterface::RewardAnimation(int) {}

void InGameInterface::DeleteResult() {
    RemoveElement(m_ResultWaveCaption);
    RemoveElement(m_ResultWaveValue);
    RemoveElement(m_ResultRewardCaption);
    RemoveElement(m_ResultRewardValue);
    RemoveElement(m_ResultScoreCaption);
    RemoveElement(m_ResultScoreValue);
    RemoveElement(m_ResultHighScoreFlash);
    RemoveElement(m_ResultHighScoreBadge);
    RemoveElement(m_ResultTitle);
    RemoveElement(m_ResultOkButton);
    RemoveElement(m_ResultShareIcon);
    RemoveElement(m_ResultShareButton);
    RemoveElement(m_ResultContinueCost);
    RemoveElement(m_ResultContinueButton);
    for (int i = 0; i < 3; ++i) {
        RemoveElement(m_ResultQuestRow[i]);
        RemoveElement(m_ResultQuestText[i]);
        RemoveElement(m_ResultQuestProgress[i]);
        RemoveElement(m_ResultQuestReward[i]);
    }
    RemoveElement(m_ResultTable);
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
