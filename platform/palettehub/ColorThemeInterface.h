#pragma once

#include "palettehub_export.h"

#include "palettehub/ParamServicesInterface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QIODevice>
#include <QList>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

class QLabel;
class QPainter;

// The theme services every page reads: colour, image, skin and font sets of
// the current theme, published through two global service variables.
namespace palettehub {

// A colour as the theme files keep it: $00BBGGRR, red in the low byte.
using TColor = std::int32_t;

// The colour answered for a name that a set lacks: impossible to overlook.
inline constexpr TColor MissingColor = 0x00FF00FF;

PALETTEHUB_EXPORT QColor toQColor(TColor color);

// The colours that IColorSet has a getter for, in getter order.
#define PALETTEHUB_NAMED_COLORS(X)                                                                                 \
    X(American) X(AvePrice) X(Backgd) X(Backgd2) X(Backgd3) X(Border) X(CandleDown) X(CandleUp) X(ChartHighLight)  \
    X(Chips) X(ChipsDown) X(ChipsUp) X(CoorMiddle) X(Cursor) X(Dates) X(F10) X(FlyDataBackgd) X(FlyDataBorder)     \
    X(FlyDataShadow) X(FlyDataTitleBackgd) X(FlyDataTitleBackgd2) X(FlyDataTitleText) X(Grid)                      \
    X(HighLightPriceLabel) X(HoriPrice) X(HoriPriceBackgd) X(HoriPriceBorder) X(IndiAlertGridFontgd)              \
    X(IndidxGridDownFont) X(IndidxGridFont) X(IndidxGridUpFont) X(IndiManFontBackgd) X(IndiTradeHintFontBackgd)    \
    X(Labels) X(NoColor) X(PanelTitle) X(PriceDown) X(PriceGridHighLightBackgd) X(PriceGridLabel) X(PriceGridLine) \
    X(PriceGridSortedTitle) X(PriceLine) X(PriceSame) X(PriceUp) X(Quan) X(Text) X(Times) X(TitleBackgd)           \
    X(TitleBorder) X(TitleText) X(Volume) X(Volume2) X(VolumeLine) X(WithIndex)

// Every colour the shipped sets answer: the getter colours, then those the
// pages look up by key (letter case aside; the sets keep 20 characters).
#define PALETTEHUB_COLOR_NAME(name) #name,
inline constexpr std::array NamedColors{
    PALETTEHUB_NAMED_COLORS(PALETTEHUB_COLOR_NAME)
    "CodeNum", "DrawLineToolBorder", "grid_line_hfsbotmcol", "Grid_SelTxtColor", "Grid_TitleBgColor",
    "Grid_TitleUnSelTxtColor", "Grid_UnSelTxtColor", "GridLine", "GridX", "Highlight", "HighlightBK", "HintFastBK",
    "HintFastFont", "HintFastPriceSame", "HintFastTitle", "HintMineBK", "HintMineFont", "HintMineTitle",
    "InfoFormText", "JHJJRecColor", "Jr_BGCorlor", "Jr_GridRowSelectColor", "jr_TitleFontColor", "JrDownBackColor",
    "JrDownBorderColor", "JrDownFontColor", "Jr_XGLineColor", "JR_EditFrameColor", "KeyEditBK", "KeyEditFont", "KeyGCommC", "KeyGDebtC", "KeyHLineBk",
    "KeyHLineFont", "KeyLineBk", "KeyLineFont", "MA[0]", "MA[1]", "MA[2]", "MA[3]", "MA[4]", "MA[5]", "MA[6]",
    "MineSelectBK", "MouseOnTabFontColor", "MsgBoxFont", "Normal", "NormalBK", "NormalTitle", "PreName",
    "PriceLine0", "PriceLine1", "PriceLine2", "PriceLine3", "PriceLine4", "PriceLine5", "QMX_HighLightColor1",
    "QMX_HighLightColor2", "QMX_SelectRowBgColor", "RedGreenFore", "RelaColor", "RelaFont", "RelaLineColor",
    "RelaSelectColor", "RelaSelectFont", "RelaTitleColor", "RelaTitleFont", "RowSelectBlack", "RowSelectGreen",
    "RowSelectRed", "RowSelectWhite", "RowSelectYellow", "SecQuotes_HighLightBGCol", "SecQuotes_LowLightBGCol",
    "SecQuotes_ScroBGCol", "SecQuotes_Tab_BtmSelTxtCol", "SecQuotes_Tab_BtmUnSelTxt", "SecQuotes_Tab_LeftBGColor",
    "SecQuotes_Tab_TopBandCol", "SecQuotes_Tab_TopBGCol", "SecQuotes_Tab_TopSelTxtCol",
    "SecQuotes_Tab_TopUnSelTxtCol", "SecQuotes_Title_LeftLine", "SecQuotes_Title_RightLine",
    "SecQuotes_UnderLineColor", "secquotescolumnname", "SecQuotesColumnNowVol", "SecQuotesdxChang",
    "SecQuotesdxGridFont", "SecQuotespanBottom", "SecQuotesPriceSame", "SelBuyAvg", "SelectText", "SeparationLine",
    "StatNormal", "stringgridVline", "Tab_SelTxtColor", "Tab_UnSelTxtColor", "Text_Normal", "Tab_Vertical_SelTxtColor", "Tab_Vertical_UnSelTxtColor", "TabBDColor",
    "TabBKColor", "TabLineColor", "TabNoSelTextColor", "TabSelectColor", "TabTextColor", "TabUnSelectColor",
    "tech[0]", "tech[1]", "tech[2]", "tech[3]", "tech[4]", "tech[5]", "TechLabel", "TechPercentGrid", "TitleBarBK",
    "TraVolColor", "UnSelectText", "ZeroLine"};
#undef PALETTEHUB_COLOR_NAME

// Every picture and picture list the pages look up by image name; every
// shipped colour set holds them all.
inline constexpr std::array NamedPictures{
    "AltZoom", "BottomTabBK", "DrawLineTool", "DrawLineToolBackground", "Grid_TitleUpBg", "HInfo", "HInfoBk",
    "Jr_BgTitle", "Jr_TabPageAction", "Jr_TabPageInActive", "JR_XHM_SortDown", "JR_XHM_SortUp", "JrDownClose",
    "KeyCenter", "KtlvWait", "LoginInForm", "MineAhImg", "MineJcImg", "MineKmImg", "MsgBoxErr", "MsgBoxInfo",
    "MsgBoxQues", "MsgBoxWar", "NowRealBar", "NowRealTriangle", "Page_BtnOFF", "Page_BtnOn", "ScrBarBK",
    "SecQuotes_GridSelRowBGimg", "SecQuotes_SortDownImg", "SecQuotes_SortUpImg", "SecQuotes_Tab_BtmBGimg",
    "SecQuotes_Tab_BtmSelBGimg", "SecQuotes_Tab_BtmUnSelBGimg", "SecQuotes_Tab_TopBGimg", "ShortLineOptIcon", "star",
    "TechNABack", "TechNABackLarge", "TechPole", "Ttype", "VInfo", "VInfoBk"};

// Every font key the pages look up in the current font set (letter case aside).
inline constexpr std::array NamedFonts{
    "title", "title2", "gridheader", "content", "menutree", "sysbold", "songnormal", "songbold",
    "CaptionFont8", "CaptionFont9", "CaptionFont10", "CaptionFont11", "CaptionFont90", "NormalFont",
    "NormalFont11", "NormalFont12", "NormalFont100", "NormalFont120", "ArBold8", "BlackBoldGB11",
    "BlackBoldGB14", "BlackBoldGB18", "CodeNum16"};

class IColorSet {
public:
    virtual ~IColorSet() = default;
    // The colour of a name in section "Color"; MissingColor when the set lacks it.
    virtual TColor GetColor(const QString& name) = 0;

#define PALETTEHUB_COLOR_GETTER(name) \
    TColor Get##name() { return GetColor(QStringLiteral(#name)); }
    PALETTEHUB_NAMED_COLORS(PALETTEHUB_COLOR_GETTER)
#undef PALETTEHUB_COLOR_GETTER
};

class IColorSet2 {
public:
    virtual ~IColorSet2() = default;
    // The "Info"/"Name" value.
    virtual QString GetColorSetName() = 0;
    virtual TColor GetColor(const QString& name) = 0;
};

// The image entries of a set, by name. Every method but GetImageDir throws
// std::runtime_error with the decoder's message when a picture file does not
// decode; such a file is tried again at the next request.
class IImageSet2 {
public:
    virtual ~IImageSet2() = default;
    // Writes the picture file's bytes; true for any image entry, also one whose file is missing.
    virtual bool SaveImageToStream(const QString& name, QIODevice& stream) = 0;
    // Bitmaps and JPEGs are shown as opaque pictures, other pictures as they are.
    virtual void LoadImage(const QString& name, QLabel& image) = 0;
    // Shows the picture as it is, whatever its format.
    virtual void SetImageGraphic(const QString& name, QLabel& image) = 0;
    // Bitmaps and JPEGs only; other pictures leave the target alone.
    virtual void AssignImage(const QString& name, QImage& target) = 0;
    // Bitmaps and JPEGs (as opaque pictures) only, cut into the list's cells:
    // a picture as wide as k cells adds k pictures, left to right; one
    // narrower than a cell is added whole.
    virtual void AddToImageList(const QString& name, QList<QPixmap>& imageList, QSize cell) = 0;
    // The image folder, ending with '/'.
    virtual QString GetImageDir() = 0;
};

// What a skin component needs: the skin file it paints with, and whether it is on.
struct TSkinData {
    QString SkinFile;
    bool Active = false;
};

class ISkinSet2 {
public:
    virtual ~ISkinSet2() = default;
    // The image folder followed by the "Info" value of name.
    virtual QString GetSkinFile(const QString& name) = 0;
    // When that file exists, it becomes the skin's file and the skin is switched on.
    virtual void LoadSkin(const QString& name, TSkinData& skin) = 0;
};

// A font made from a font description.
class IZorFont {
public:
    virtual ~IZorFont() = default;
    virtual QFont Font() = 0;
    virtual void AssignTo(QFont& target) = 0;
    // Sets the painter's font and its pen to the text colour.
    virtual void ApplyTo(QPainter& painter, TColor textColor) = 0;
};

class IFontSet {
public:
    virtual ~IFontSet() = default;
    // The set's size factor: 1.0 is the designed size.
    virtual long double GetAmplification() = 0;
    virtual QString GetFontSetName() = 0;
    // The font of a key in any letter case; the application font when the set lacks the key.
    virtual std::shared_ptr<IZorFont> GetFont(const QString& fontKey) = 0;
    virtual void ApplyFont(const QString& fontKey, QFont& target) = 0;
};

// Turns a font description into a font. A description is
// "family,points[,bold][,italic][,underline][,strikeout]"; words match in any
// letter case, and a size that is no number keeps the application font's size.
class IFontThemeServices {
public:
    virtual ~IFontThemeServices() = default;
    virtual std::shared_ptr<IZorFont> CreateFont(const QString& description) = 0;
};

// Asked before the colour theme changes, with the current and the new index:
// false keeps the current theme.
using TSkinChangedEvent = std::function<bool(std::int32_t oldIndex, std::int32_t newIndex)>;

// The loaded colour and font sets with the index of the current one.
// Indexes outside the lists answer an empty set.
class IColorThemeServices {
public:
    virtual ~IColorThemeServices() = default;
    virtual void Clear() = 0;
    virtual std::shared_ptr<IColorSet> GetCurColorSet() = 0;
    virtual std::shared_ptr<IColorSet2> GetCurColorSet2() = 0;
    virtual std::shared_ptr<IImageSet2> GetCurImageSet() = 0;
    virtual std::shared_ptr<ISkinSet2> GetCurSkinSet() = 0;
    virtual std::shared_ptr<IPlugInParamServices> GetCurParamServices() = 0;
    virtual std::shared_ptr<IPlugInParamServices> GetParamServices(int index) = 0;
    virtual int GetColorSetCount() = 0;
    virtual std::shared_ptr<IColorSet2> GetColorSet2(int index) = 0;
    virtual std::shared_ptr<ISkinSet2> GetSkinSet(int index) = 0;
    virtual int GetFontSetCount() = 0;
    virtual std::shared_ptr<IFontSet> GetFontSet(int index) = 0;
    // The file a set was loaded from, without its folder: what the theme's
    // menu entries name. Empty for an index outside the list, and from a
    // service that keeps no file names.
    virtual QString GetColorSetFileName(int) { return {}; }
    virtual QString GetFontSetFileName(int) { return {}; }
    virtual int GetCurColorIndex() = 0;
    // Another index becomes current only when the before-change handler, when
    // there is one, agrees.
    virtual void SetCurColorIndex(int index) = 0;
    virtual std::shared_ptr<IFontSet> GetCurFontSet() = 0;
    virtual int GetCurFontIndex() = 0;
    virtual void SetCurFontIndex(int index) = 0;
    virtual bool AddColorSet(const QString& fileName) = 0;
    virtual bool AddFontSet(const QString& fileName) = 0;
    virtual TSkinChangedEvent GetOnSkinChanged() = 0;
    virtual void SetOnSkinChanged(TSkinChangedEvent handler) = 0;
};

// A global service: assigned once by its implementer, read from any thread.
// A reader keeps the service it got alive while it holds the reference.
template <typename Service>
class ThemeServiceVariable {
public:
    constexpr ThemeServiceVariable() = default;
    ThemeServiceVariable(const ThemeServiceVariable&) = delete;
    ThemeServiceVariable& operator=(const ThemeServiceVariable&) = delete;

    std::shared_ptr<Service> get() const
    {
        const std::lock_guard lock(mutex_);
        return service_;
    }

    void set(std::shared_ptr<Service> service)
    {
        std::shared_ptr<Service> previous;
        {
            const std::lock_guard lock(mutex_);
            previous = std::exchange(service_, std::move(service));
        }
        // released outside the lock: its destructor may read this variable
    }

    void reset() { set(nullptr); }
    explicit operator bool() const { return get() != nullptr; }
    std::shared_ptr<Service> operator->() const { return get(); }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Service> service_;
};

extern PALETTEHUB_EXPORT ThemeServiceVariable<IColorThemeServices> ColorThemeServices;
// Font sets fall back to DefaultFontThemeServices() while this is unassigned.
extern PALETTEHUB_EXPORT ThemeServiceVariable<IFontThemeServices> FontThemeServices;

PALETTEHUB_EXPORT std::shared_ptr<IFontThemeServices> DefaultFontThemeServices();

// Where the theme's messages go (the host points it at its debug log); stderr
// until set. An empty function restores stderr.
using ThemeLog = std::function<void(const QString&)>;
PALETTEHUB_EXPORT void SetThemeLog(ThemeLog log);
PALETTEHUB_EXPORT void WriteThemeLog(const QString& text);

// The folder of the shipped colour and font sets, ending with '/': the
// program's "../share/palettehub/".
PALETTEHUB_EXPORT QString ThemeFolder();

}  // namespace palettehub
