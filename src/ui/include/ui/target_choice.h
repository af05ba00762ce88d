// What the target dialog offers, from the board's features and the dual-BIOS mode: portable,
// tested natively.
#ifndef LUMORA_UI_TARGET_CHOICE_H
#define LUMORA_UI_TARGET_CHOICE_H

#include <cstdint>

#include "state/program_state.h"

// The dialog's six radio buttons, in the order OK tests them; each records its target.
constexpr int kTargetButtonCount = 6;
struct TargetButton {
  int id;          // control id in the dialog
  int32_t target;  // the SkinTargetValue it records
};
extern const TargetButton kTargetButtons[kTargetButtonCount];

struct TargetChoice {
  int checkedId;                     // 0: none
  bool enabled[kTargetButtonCount];  // by kTargetButtons order
};

// The buttons enabled for this board: exactly the targets the status panel calls available (a
// skin where the board has it, in ROM 2 only when the second ROM is usable and was measured, the
// full-screen logo of ROM 1 where the board has it and ROM 1 was measured; the full-screen logo
// of ROM 2 never). The one checked on opening: ROM 1's full-screen logo if supported, else ROM 1's Prism skin
// in Bastion BIOS 1 mode, else ROM 2's Prism skin; when that one is disabled, the first enabled button in the
// order above, so that only what the board offers can be chosen.
TargetChoice DecideTargetChoice(const BoardFeatures& features, const SpaceTable& table);

// The target recorded by OK: that of the first checked button that is enabled; kTargetNone when
// none is.
int32_t ChosenTarget(const bool checked[kTargetButtonCount], const bool enabled[kTargetButtonCount]);

#endif
