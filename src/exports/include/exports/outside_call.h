// Every function that lumora.exe exports starts with this call. Another program may have loaded
// lumora.exe as a library, and then none of the program's start-up has run. Under Wine such an
// EXE is mapped away from its image base, but the loader applies neither its base relocations
// nor its import bindings (it does both only for DLLs): every absolute address in the code still
// points into the calling program's own image, and every slot of the import table still holds a
// reference to a name. The C runtime's start-up has not applied the runtime pseudo-relocations
// either, nor run static constructors: exported code must not depend on the latter.
#ifndef LUMORA_EXPORTS_OUTSIDE_CALL_H
#define LUMORA_EXPORTS_OUTSIDE_CALL_H

// Makes the program image usable from the caller's side: applies its base relocations and binds
// its import table where the loader did not, then applies the runtime pseudo-relocations. Does
// each at most once per process; in the running program, and once done, it costs a few reads.
// Ends the process with a message when a library the program imports cannot be loaded and one
// of its functions is called.
void PrepareForOutsideCall();

#endif
