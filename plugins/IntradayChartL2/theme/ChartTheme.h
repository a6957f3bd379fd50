#pragma once

#include "IntradayChartL2/theme/ThemeColors.h"
#include "IntradayChartL2/theme/ThemePictures.h"

#include <QString>

namespace classlib {
class IniFile;
}

namespace GraphKit {
class TGraphMinuteBase;
}

namespace ZorControl {
class TL1Vcl;
}  // namespace ZorControl

namespace IntradayChartL2 {

struct TChartParts;
struct TThemeFormParts;
class IThemeWindow;
class TPanelColorCache;

// The chart window's colour theme: reads the colours and pictures of the
// current theme and gives them to the window's parts, at creation and after
// every theme change. Main thread only.
class TChartTheme {
public:
    static constexpr int FoldButtonOpen = 4;
    static constexpr int FoldButtonClosed = 14;

    TChartTheme(TChartParts& parts, TThemeFormParts& form, IThemeWindow& window, TPanelColorCache& panelColors);

    // Reads the current theme and applies all of it; nothing without a theme service.
    void ReadColor();
    // Applies colours and pictures already read.
    void ApplyTheme(const TChartThemeColors& colors, const TChartThemePictures& pictures);

    void UpdatPanelRelaInfoColor();
    void UpdateWebPartColor();
    void UpdatePricePanMinuteColor(GraphKit::TGraphMinuteBase& graph);
    // The fold button shows picture index of the system pictures.
    void UpdateImgInfoFormCtrl(int index);
    // Ident of section "Web" of the window's settings; Default while it has none.
    QString ReadMemIniStr(const QString& ident, const QString& defaultValue) const;
    void SetSettingsIni(const classlib::IniFile* settings) { FSettingsIni = settings; }

    const TChartThemeColors& Colors() const { return colors_; }
    const TChartThemePictures& Pictures() const { return pictures_; }
    ZorControl::TColor FSeparationLine() const { return colors_.SeparationLine; }
    ZorControl::TColor FFontColor() const { return colors_.FontColor; }
    ZorControl::TColor FBackColor() const { return colors_.BackColor; }
    ZorControl::TColor FLabelColor() const { return colors_.LabelColor; }

private:
    void applyInfoBar();
    void applyCompositeTabs();
    void applyRelatedLists();
    void applyMarkerHints();
    void deriveCompositeTabColors();
    void copyPanelColors();
    void applyTechIndexTabs();
    void applyPanelPictures();
    void applyLowerGridPictures();
    void applyPanelIcons();
    void recheckLowerGrid();

    TChartParts& parts_;
    TThemeFormParts& form_;
    IThemeWindow& window_;
    TPanelColorCache& panelColors_;
    const classlib::IniFile* FSettingsIni = nullptr;
    TChartThemeColors colors_;
    TChartThemePictures pictures_;
};

}  // namespace IntradayChartL2
