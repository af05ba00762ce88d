#include "state/program_state.h"

BoardFeatures gBoardFeatures;
SpaceTable gSpaceTable;
char gBiosNameLine[kBiosNameLineSize];
int32_t gUiPhase = kPhaseLoading;
uint32_t gProgressGauge;
int32_t gSkinTarget = kTargetNone;
int32_t gModeSwitchRequest = kSwitchNone;
int32_t gRebootFlag;
