// The program's version: shown in the About box and by --version of every command line.
#ifndef LUMORA_STATE_VERSION_H
#define LUMORA_STATE_VERSION_H

constexpr char kLumoraVersion[] = "2.1.0";

#endif
