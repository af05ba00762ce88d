// When a module-tool run on a ROM image counts as a failed edit: portable, tested natively.
#ifndef LUMORA_SKIN_EDIT_RULE_H
#define LUMORA_SKIN_EDIT_RULE_H

// An edit failed when the image existed before the run and the run was not started, did not end
// within the wait, or ended with a nonzero exit status. Releasing a module that is absent ends
// with status 0; a run on an image that does not exist changes nothing and is no edit.
inline bool EditFailed(bool imageExisted, bool started, unsigned long exitStatus) {
  return imageExisted && (!started || exitStatus != 0);
}

#endif
