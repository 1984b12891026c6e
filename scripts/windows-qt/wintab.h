/* Qt's windows platform plugin includes <wintab.h> and <pktdef.h> for pen tablets; Debian's Qt
   source leaves Qt's copies out. scripts/windows.sh puts Wine's headers of the same interface in
   their place (wine_wintab.h, pktdef.h) and this file in front of them: Wine's header names its
   A/W variants with two macros of Wine's own, given here as mingw-w64 spells them, and Qt's
   plugin expects the API calling convention macro of the original header. */
#ifndef DECL_WINELIB_TYPE_AW
#define WINELIB_NAME_AW(name) __MINGW_NAME_AW(name)
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#define API WINAPI
#endif
#include "wine_wintab.h"
