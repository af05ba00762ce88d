// Resource ids of the program: artwork, dialogs and their controls, strings.
#ifndef LUMORA_UI_RES_RESOURCE_H
#define LUMORA_UI_RES_RESOURCE_H

// Icons.
#define IDI_APP 107    // the window class icon
#define IDI_BOARD 144  // shown by the board-not-supported dialog

// Bitmaps: the skin and the six buttons are 516 x 383, 256 colours, with a mask colour.
#define IDB_SKIN 130
#define IDB_BUTTON_LOAD 134
#define IDB_BUTTON_EXIT 135
#define IDB_BUTTON_BASTION 136
#define IDB_BUTTON_WEB 137
#define IDB_BUTTON_ABOUT 138
#define IDB_BUTTON_UPDATE 139
#define IDB_ABOUT_CADENZA 141  // the Cadenza player, 325 x 70
#define IDB_ABOUT_PRISM 142    // the maker's logo with the Prism BIOS brand, 322 x 49

// Strings.
#define IDS_WINDOW_TITLE 103  // "Lumora2"
#define IDS_WINDOW_CLASS 109  // "LUMORA2"

// Dialogs.
#define IDD_ABOUT 103
#define IDD_TARGET 140
#define IDD_BASTION_MODE 141
#define IDD_BOARD_NOT_SUPPORTED 143

// Dialog 140: one radio button per target.
#define IDC_ROM1_PRISM 1000
#define IDC_ROM2_PRISM 1001
#define IDC_ROM1_CADENZA 1002
#define IDC_ROM2_CADENZA 1003
#define IDC_ROM1_FULLSCREEN 1004
#define IDC_ROM2_FULLSCREEN 1005

// Dialog 103: where the backups are.
#define IDC_ABOUT_BACKUPS 1010
#define IDC_ABOUT_VERSION 1011

// Dialog 141: the two switches.
#define IDC_RESTORE_BASTION1 1002
#define IDC_UPGRADE_BASTION2 1003

// The picture preview and the list of the ROMs' pictures.
#define IDD_PICTURE_PREVIEW 150
#define IDD_ROM_PICTURES 151
#define IDC_PREVIEW_FACTS 1020
#define IDC_PREVIEW_VIEW 1021
#define IDC_PREVIEW_SAVE 1022
#define IDC_ROM_PICTURE_LIST 1030
#define IDC_ROM_PICTURE_SHOW 1031
#define IDC_ROM_PICTURE_PROBLEMS 1032

#endif
