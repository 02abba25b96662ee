/* The platform API quenda uses, declared by this project from what the
 * application needs of the reader's framework, with the framework's own names,
 * values and record layouts, so that the application also compiles unchanged
 * against the SDK's header. On a PC the simulator under platform/sim
 * implements it; on the reader the framework's own library does. */
#ifndef QUENDA_PLATFORM_INKVIEW_H
#define QUENDA_PLATFORM_INKVIEW_H

#ifdef __cplusplus
extern "C" {
#endif

/* Event types delivered to the application's handler, with the framework's
 * names and values. Type 27 has no name. */
enum {
    EVT_INIT = 21,
    EVT_EXIT = 22,
    EVT_SHOW = 23, /* what Repaint() delivers */
    EVT_HIDE = 24,
    EVT_KEYPRESS = 25,
    EVT_KEYDOWN = EVT_KEYPRESS,
    EVT_KEYRELEASE = 26,
    EVT_KEYUP = EVT_KEYRELEASE,
    EVT_KEYREPEAT = 28,
    EVT_POINTERUP = 29,
    EVT_POINTERDOWN = 30,
    EVT_POINTERMOVE = 31,
    EVT_ORIENTATION = 32,
    EVT_POINTERLONG = 34,
    EVT_POINTERHOLD = 35,
    EVT_MTSYNC = 39,
    EVT_REPAINT = 43, /* newer firmware's own repaint request */
    EVT_POINTERDRAG = 44,
    EVT_POINTERCHANGED = 46,
    /* The application's life: another application or the system's own screen
     * comes over it and goes, and the system asks it to keep its state. */
    EVT_FOREGROUND = 151,
    EVT_BACKGROUND = 152,
    EVT_SAVESTATE = 155
};

/* Hardware key codes the terminal gives a meaning to. */
enum { IV_KEY_MENU = 0x17, IV_KEY_PREV = 0x18, IV_KEY_NEXT = 0x19 };

/* Menu item kinds; an item of kind 0, which has no name, ends a list. */
enum { ITEM_ACTIVE = 2, ITEM_INACTIVE = 3, ITEM_SUBMENU = 5, ITEM_BULLET = 7 };

#define BLACK 0x000000
#define WHITE 0xFFFFFF

typedef struct ifont_s ifont; /* opaque font handle */

/* The kinds of default font, an int-sized enumeration. The application asks
 * for the monospaced one by its number, 4, and names no kind. */
typedef enum { FONT_TYPE_RANGE_END = 7 } FONT_TYPE;

typedef struct imenu_s {
    short type;
    short index;
    char* text;
    struct imenu_s* submenu;
} imenu;

typedef struct irect_s {
    int x;
    int y;
    int w;
    int h;
    int flags;
} irect;

/* One finger of a multi-touch update: 32 bytes, 8-byte aligned. Older
 * firmware keeps an int at offset 0, newer a bool and padding. */
typedef struct iv_mtinfo_s {
    int active;
    int x;
    int y;
    int pressure;
    int devtype;
    int reserved;
    long long timems;
} iv_mtinfo;

typedef int (*iv_handler)(int type, int par1, int par2);
typedef void (*iv_timerproc)(void);
typedef void (*iv_keyboardhandler)(char* text);
typedef void (*iv_menuhandler)(int index);
typedef void (*iv_rotatehandler)(int orientation);

void InkViewMain(iv_handler handler);
void CloseApp(void);

int ScreenWidth(void);
int ScreenHeight(void);
int GetOrientation(void);
void SetOrientation(int orientation);

void OpenScreen(void);
void ClearScreen(void);
void SoftUpdate(void);
void Repaint(void);

/* Panel updates: the whole panel with a flash that clears ghosting, a
 * rectangle of it in greys without one, and a rectangle in black and white
 * only, faster, whose greys come out wrong until a greyscale update covers
 * them. */
void FullUpdate(void);
void PartialUpdate(int x, int y, int w, int h);
void PartialUpdateBW(int x, int y, int w, int h);

/* The framework's other kinds, which the simulator models and the application
 * does not call: a greyscale and a monochrome dynamic update, a four-level
 * one, and A2, the fastest, asynchronous, black and white, with its mode, and
 * the wait for every running update to end. */
void DynamicUpdate(int x, int y, int w, int h);
void DynamicUpdateBW(int x, int y, int w, int h);
void PartialUpdateDU4(int x, int y, int w, int h);
void DynamicUpdateA2(int x, int y, int w, int h);
void ExitUpdateA2(void);
int IsInA2Update(void);
void WaitForUpdateComplete(void);

/* Drawing changes only the pixels inside the clip rectangle; the whole
 * screen is SetClip(0, 0, ScreenWidth(), ScreenHeight()). */
void SetClip(int x, int y, int w, int h);
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void FillArea(int x, int y, int w, int h, int colour);
void DrawString(int x, int y, const char* text);

ifont* OpenFont(const char* name, int size, int antialias);
void CloseFont(ifont* font);
void SetFont(ifont* font, int colour);
int StringWidth(const char* text);
char* iv_get_default_font(FONT_TYPE font_type);

void SetWeakTimer(const char* name, iv_timerproc handler, int ms);

/* Standby: iv_sleepmode(0) keeps the reader from it, iv_sleepmode(1) allows it
 * again, and GetSleepmode answers which holds. The automatic power-off can be
 * turned off, or put off once more. SetAutoPowerOff takes an int in firmware
 * 5.19 and a bool in 6.5, passed alike. */
void iv_sleepmode(int on);
int GetSleepmode(void);
void SetAutoPowerOff(int en);
int PostponeTimedPoweroff(void);

/* A flag of OpenKeyboard: the keyboard opens at the top of the screen instead of the bottom. */
#define KBD_SCREENTOP 0x400

void OpenKeyboard(const char* title, char* buffer, int maxlen, int flags,
                  iv_keyboardhandler handler);
void OpenCustomKeyboard(const char* layout_file, const char* title, char* buffer, int maxlen,
                        int flags, iv_keyboardhandler handler);
void OpenMenu(imenu* items, int pos, int x, int y, iv_menuhandler handler);
void OpenRotateBox(iv_rotatehandler handler);
/* The rectangle of the open keyboard. */
void GetKeyboardRect(irect* rect);

/* The icons of a message box. */
#define ICON_INFORMATION 1
#define ICON_WARNING 3
#define ICON_ERROR 4

/* A modal message box, closed by a tap or after timeout milliseconds. */
void Message(int icon, const char* title, const char* text, int timeout);

/* Optional, missing on some firmware: the application looks them up by name
 * at run time and never calls them directly. The touch records come as one
 * array from GetTouchInfo on older firmware and a finger at a time from
 * GetTouchInfoI on current firmware, which lacks GetTouchInfo. */
irect GetMenuRect(const imenu* items);
iv_mtinfo* GetTouchInfo(void);
iv_mtinfo* GetTouchInfoI(unsigned int index);
/* The time of each waveform, in milliseconds; only newer firmware has it. */
void GetWaveformTimes(unsigned short result[16]);
/* The panel's colour filter, from the hardware configuration library that
 * newer firmware's framework loads. */
typedef enum {
    COLORMASK_NONE = 0,
    COLORMASK_CFA = 1,
    COLORMASK_CFA2 = 2,
} colormask_t;
colormask_t device_display_colormask(void);

#ifdef __cplusplus
}
#endif

#endif
