#include "state/process.h"

HINSTANCE gInstance;
char gWindowTitle[kWindowTextSize];
char gWindowClassName[kWindowTextSize];
