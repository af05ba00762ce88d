// Ends the running process at once, as a power loss ends whatever the machine was doing: no
// clean-up, no destructors, nothing flushed by the program.
#ifndef HWSIM_PROCESS_END_H
#define HWSIM_PROCESS_END_H

namespace hwsim {

[[noreturn]] void EndProcessNow(int exitCode);

}  // namespace hwsim

#endif
