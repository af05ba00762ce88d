// Every process-wide value of the program, defined in one place; the Windows program's own
// (its instance and window names) only where there is one.
#include "state/program_state.h"

#ifdef _WIN32
#include "state/process.h"
#endif

BoardFeatures gBoardFeatures;
SpaceTable gSpaceTable;
char gBiosNameLine[kBiosNameLineSize];
int32_t gUiPhase = kPhaseLoading;
uint32_t gProgressGauge;
int32_t gSkinTarget = kTargetNone;
int32_t gModeSwitchRequest = kSwitchNone;
int32_t gRebootFlag;

#ifdef _WIN32
HINSTANCE gInstance;
char gWindowTitle[kWindowTextSize];
char gWindowClassName[kWindowTextSize];
#endif
