// Input the user gave while the window was busy: it must not answer the next question.
#ifndef LUMORA_UI_QUEUED_INPUT_H
#define LUMORA_UI_QUEUED_INPUT_H

// Removes the keyboard and mouse messages waiting in the calling thread's queue.
void DropQueuedInput();

#endif
