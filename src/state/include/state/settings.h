// The program's two settings.
#ifndef LUMORA_STATE_SETTINGS_H
#define LUMORA_STATE_SETTINGS_H

// The maker's web site, opened by the "Korvo WebSite" button.
constexpr char kWebSiteAddress[] = "http://www.korvo.example/";

// The hidden override of the board-not-supported dialog: these five presses on its surface,
// in order and without a wrong press between them, then closing it, start the program on a
// board of another maker.
enum class MousePress { kLeft, kRight };
constexpr int kOverrideLength = 5;
constexpr MousePress kBoardOverrideSequence[kOverrideLength] = {
    MousePress::kLeft, MousePress::kRight, MousePress::kLeft, MousePress::kLeft, MousePress::kRight,
};

#endif
