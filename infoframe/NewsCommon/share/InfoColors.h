#pragma once

#include "NewsCommon_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QtGlobal>

// The theme colours of the information windows, read from the theme by
// ReadColor; until then they hold their initial values. Main thread only.
namespace NewsCommon {

using ZorControl::TColor;

extern NEWSCOMMON_EXPORT TColor Color_TreeBK;
extern NEWSCOMMON_EXPORT TColor Color_TreeSelectedText;
extern NEWSCOMMON_EXPORT TColor Color_Border;
extern NEWSCOMMON_EXPORT TColor Color_SeptNormal;
extern NEWSCOMMON_EXPORT TColor Color_SeptHigh;
extern NEWSCOMMON_EXPORT TColor Color_Title;
extern NEWSCOMMON_EXPORT TColor Color_TitleSeptNormal;
extern NEWSCOMMON_EXPORT TColor Color_TitleSeptHigh;
extern NEWSCOMMON_EXPORT TColor Color_TreeSelection;
extern NEWSCOMMON_EXPORT TColor Color_Odd;
extern NEWSCOMMON_EXPORT TColor Color_Even;
extern NEWSCOMMON_EXPORT TColor Color_FixedBandLine;
extern NEWSCOMMON_EXPORT TColor Color_TreeHeader;
extern NEWSCOMMON_EXPORT TColor Color_GroupNodeText;
extern NEWSCOMMON_EXPORT TColor Color_GroupBK;
extern NEWSCOMMON_EXPORT TColor Color_ContentTitle;
extern NEWSCOMMON_EXPORT TColor Color_F10NavFontFoc;
extern NEWSCOMMON_EXPORT TColor Color_F10NavFontDef;
extern NEWSCOMMON_EXPORT TColor Color_F10TitleSeptNormal;
extern NEWSCOMMON_EXPORT TColor Color_F10TitleSeptHigh;
extern NEWSCOMMON_EXPORT TColor Color_F10SecuFont;
extern NEWSCOMMON_EXPORT TColor Color_F10OtherCMDFont;
extern NEWSCOMMON_EXPORT TColor Color_F10CMDBorder;
extern NEWSCOMMON_EXPORT TColor Color_F10CMDParentBorder;

// Fills the colours above from the current theme's colour set, one theme key
// each; the style does not change what is read. Without a theme nothing changes.
NEWSCOMMON_EXPORT void ReadColor(qint16 style);

}  // namespace NewsCommon
