// The quote form's theme: what it reads by key and how its parts take it.
#include "SectorQuotes/theme/QuoteFormTheme.h"

#include "SectorQuotes/header/QuoteHeader.h"
#include "SectorQuotes/theme/BarPicture.h"

#include "ThemeFakes.h"

#include "ZorControl/general/tabs/KvtTabSet.h"
#include "palettehub/ColorTheme.h"

#include <QMap>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// Every key answers its own colour: the index of the key in `keys`, plus a
// set-wide offset, so that a key read from the wrong set shows.
class ThemeKeyedColors : public palettehub::IColorSet, public palettehub::IColorSet2 {
public:
    explicit ThemeKeyedColors(int offset) : offset_(offset) {}
    // Numbers keys in the order they are first asked for: the third key of the set with offset
    // 0x020000 answers 0x020020. Asking again returns the same value. The two offsets used here
    // leave room for 4096 keys before the ranges would meet.
    palettehub::TColor GetColor(const QString& name) override
    {
        if (!keys.contains(name))
            keys << name;
        return palettehub::TColor(offset_ + keys.indexOf(name) * 0x10);
    }
    QString GetColorSetName() override { return {}; }
    // Call it after the code under test has read its colours. A key that code did not ask for then
    // gets a new number, which matches none of the colours already read.
    palettehub::TColor ColorOf(const char* key) { return GetColor(QString::fromLatin1(key)); }

    QStringList keys;

private:
    int offset_;
};

// Answers a plain picture of one colour per key.
class ThemePlainPictures : public themefakes::FakeImageSet {
public:
    // An unknown name leaves the target as it was, which is how the tests stand for a theme that
    // lacks a picture.
    void AssignImage(const QString& name, QImage& target) override
    {
        requested << name;
        if (!colors.contains(name))
            return;
        target = QImage(sizeOf.value(name, QSize(20, 10)), QImage::Format_RGB32);
        target.fill(colors.value(name));
    }
    // Appends an entry for any name, known or not, with unfilled pixels; only the number of
    // entries is meaningful to a test.
    void AddToImageList(const QString& name, QList<QPixmap>& list, QSize cell) override
    {
        requested << name;
        list << QPixmap(cell);
    }

    QMap<QString, QColor> colors;
    QMap<QString, QSize> sizeOf;
};

// Hands out two separate colour sets, so that a key looked up in the wrong one yields a colour
// from the other range. The members are public for tests to adjust before the theme is applied.
class ThemeTwoSetTheme : public themefakes::FakeTheme {
public:
    std::shared_ptr<palettehub::IColorSet> GetCurColorSet() override { return set1; }
    std::shared_ptr<palettehub::IColorSet2> GetCurColorSet2() override { return set2; }
    std::shared_ptr<palettehub::IImageSet2> GetCurImageSet() override { return pictures; }

    std::shared_ptr<ThemeKeyedColors> set1 = std::make_shared<ThemeKeyedColors>(0x010000);
    std::shared_ptr<ThemeKeyedColors> set2 = std::make_shared<ThemeKeyedColors>(0x020000);
    std::shared_ptr<ThemePlainPictures> pictures = std::make_shared<ThemePlainPictures>();
};

TEST(QuoteFormFontsTest, TheFactorSetsTheBarAndRowHeights)
{
    // Row heights are 19 times the factor, cut to whole pixels: 19 * 1.5 = 28.5 gives 28 and 19 *
    // 1.3 = 24.7 gives 24. The bar follows 23 times the factor up to 1.3 (29.9 gives 29), but at
    // 1.5 it is still 29, not 34.
    const struct {
        long double factor;
        int bar, row;
    } cases[] = {{1.0L, 23, 19}, {1.5L, 29, 28}, {1.3L, 29, 24}, {1.2L, 27, 22},
                 // A font set that did not load has no factor: the rows keep their designed height.
                 {0.0L, 23, 19}, {-1.0L, 23, 19}};
    for (const auto& c : cases) {
        const TQuoteFormFonts fonts = FontsOfAmplification(c.factor);
        EXPECT_EQ(fonts.TopBarHeight, c.bar) << double(c.factor);
        EXPECT_EQ(fonts.RowHeight, c.row) << double(c.factor);
    }
}

TEST(QuoteFormColorsTest, EachColourComesFromItsSetAndKey)
{
    // The sets must outlive the read, because the expected values below come from the numbering
    // that the read itself set up.
    ThemeKeyedColors set1(0x010000), set2(0x020000);
    const TQuoteFormColors c = ReadQuoteFormColors(set1, set2);
    EXPECT_EQ(c.SeparationLine, set2.ColorOf("SeparationLine"));
    EXPECT_EQ(c.ClientBG, set2.ColorOf("Jr_BGCorlor"));
    EXPECT_EQ(c.HeaderBG, set1.ColorOf("SecQuotes_Tab_TopBGCol"));
    EXPECT_EQ(c.KindUnSelText, set1.ColorOf("SecQuotes_Tab_BtmUnSelTxt"));
    EXPECT_EQ(c.LeftBG, set2.ColorOf("SecQuotes_Tab_LeftBGColor"));
    EXPECT_EQ(c.InfoUnSelected, set2.ColorOf("TabUnSelectColor"));
    EXPECT_EQ(c.InfoBG, set1.ColorOf("TabBKColor"));
    EXPECT_EQ(c.LowLight, set2.ColorOf("SecQuotes_LowLightBGCol"));
    EXPECT_EQ(c.SecQuotesColumnNowVol, set1.ColorOf("SecQuotesColumnNowVol"));
    EXPECT_EQ(c.PriceUp, set1.ColorOf("PriceUp"));
    EXPECT_EQ(c.PriceSame, set1.ColorOf("PriceSame"));
    EXPECT_EQ(c.SecQuotesPriceSame, set1.ColorOf("SecQuotesPriceSame"));
    EXPECT_EQ(c.TitleLine[1], set1.ColorOf("SecQuotes_Title_RightLine"));
}

// A shipped colour set that notes each key it lacks.
class ThemeShippedSet : public palettehub::IColorSet, public palettehub::IColorSet2 {
public:
    explicit ThemeShippedSet(const QString& file) : set_(palettehub::ThemeFolder() + file, palettehub::ThemeFolder()) {}
    palettehub::TColor GetColor(const QString& name) override
    {
        // Passes the colour on unchanged, so the reader behaves as it would with the plain set,
        // while missing keys are gathered and reported together.
        const palettehub::TColor color = set_.GetColor(name);
        if (color == palettehub::MissingColor)
            missing << name;
        return color;
    }
    QString GetColorSetName() override { return set_.GetColorSetName(); }

    QStringList missing;

private:
    palettehub::TColorSet set_;
};

TEST(QuoteFormColorsTest, EveryShippedColourSetHasEveryKeyTheFormReads)
{
    for (const QString& file : {u"BlackColorSet.suc"_qs, u"RedColorSet.suc"_qs, u"BlueColorSet.suc"_qs}) {
        SCOPED_TRACE(file.toStdString());
        ThemeShippedSet colors(file);
        // Stops at a set that gives no name, before its keys are judged.
        ASSERT_FALSE(colors.GetColorSetName().isEmpty());
        // One object serves as both arguments, which works because the class implements both
        // interfaces with a single GetColor.
        ReadQuoteFormColors(colors, colors);
        EXPECT_TRUE(colors.missing.isEmpty()) << colors.missing.join(u", ").toStdString();
    }
}

class QuoteFormThemeTest : public ::testing::Test {
protected:
    // Builds a small form with the bar and the header as siblings on the top panel, the header
    // covering only its left 300 pixels. Both header columns are 100 wide, which fixes the pixel
    // positions that the tests probe. The theme is published last, and no picture is given for
    // ascending sort, which one test relies on.
    void SetUp() override
    {
        form.resize(600, 400);
        top = new QWidget(&form);
        top->setGeometry(0, 0, 600, 33);
        bar = new TBarPicture(top);
        bar->setGeometry(top->rect());
        header = new TQuoteHeader(top);
        header->setGeometry(0, 0, 300, 33);
        header->SetColumns({TQuoteColumn{u"A"_qs, u"A"_qs, 100}, TQuoteColumn{u"B"_qs, u"B"_qs, 100}});
        left = new QWidget(&form);
        left->setGeometry(0, 40, 30, 300);
        form.show();
        theme->pictures->colors = {{u"SecQuotes_Tab_TopBGimg"_qs, QColor(0, 0, 200)},
                                   {u"SecQuotes_SortDownImg"_qs, QColor(250, 250, 0)},
                                   {u"Jr_TabPageInActive"_qs, QColor(1, 2, 3)},
                                   {u"SecQuotes_Tab_BtmUnSelBGimg"_qs, QColor(4, 5, 6)}};
        palettehub::ColorThemeServices.set(theme);
    }
    // The service outlives the fixture, so it is cleared to keep this theme out of later tests.
    void TearDown() override { palettehub::ColorThemeServices.set(nullptr); }

    // Magenta is none of the expected colours, so a spot the widget left unpainted cannot pass by
    // chance.
    QImage Shot(QWidget& widget)
    {
        QImage image(widget.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        widget.render(&image);
        return image;
    }

    // Owns the widgets behind the raw pointers below through Qt's parent chain; they must not be
    // deleted separately.
    QWidget form;
    QWidget* top = nullptr;
    TBarPicture* bar = nullptr;
    TQuoteHeader* header = nullptr;
    QWidget* left = nullptr;
    ZorControl::TKvtTabSet dataTabs, kindTabs, infoTabs;
    std::shared_ptr<ThemeTwoSetTheme> theme = std::make_shared<ThemeTwoSetTheme>();
};

TEST_F(QuoteFormThemeTest, PanelsBarsAndHeaderTakeTheColoursAndPictures)
{
    TQuoteFormTheme applied({.Left = left, .Top = top, .TopBar = bar, .Header = header, .DataTabs = &dataTabs,
                             .KindTabs = &kindTabs, .InfoTabs = &infoTabs});
    applied.RefreshSkin(true);
    const TQuoteFormColors& colors = applied.Colors();

    EXPECT_EQ(Shot(*left).pixelColor(15, 150), ZorControl::colorOf(colors.LeftBG));
    // The header's titles show the bar's picture, their lines the title-line colours.
    const QImage titles = Shot(*header);
    // The bottom left corner of column A, away from its title text, so the background shows.
    EXPECT_EQ(titles.pixelColor(3, 30), QColor(0, 0, 200));
    // Column A covers x 0 to 99, and its last two pixel columns are the two title lines, 98 for
    // the first and 99 for the second.
    EXPECT_EQ(titles.pixelColor(98, 15), ZorControl::colorOf(colors.TitleLine[0]));
    EXPECT_EQ(titles.pixelColor(99, 15), ZorControl::colorOf(colors.TitleLine[1]));
    // The picture is only 20 by 10, so a hit at (500, 20) shows that it fills the whole bar and is
    // not drawn once in the corner.
    EXPECT_EQ(Shot(*bar).pixelColor(500, 20), QColor(0, 0, 200));
    header->SetDrawSorted(true);
    header->SetSortState(0, TQuoteHeader::TSortState::Descending);
    // The 20-pixel picture stands against the right end of column A and therefore reaches as far
    // left as x = 80.
    EXPECT_EQ(Shot(*header).pixelColor(80, 2), QColor(250, 250, 0));

    EXPECT_EQ(dataTabs.GetStartMargin(), 0);
    EXPECT_EQ(dataTabs.GetEndMargin(), 0);
    EXPECT_EQ(dataTabs.GetBackgroundColor(), colors.LeftBG);
    EXPECT_EQ(dataTabs.GetGlaphSel().pixelColor(0, 0), QColor(1, 2, 3));
    EXPECT_EQ(dataTabs.GetFontSel().color, colors.DataSelText);
    EXPECT_EQ(dataTabs.GetFontNoSel().color, colors.DataUnSelText);
    EXPECT_EQ(kindTabs.GetGlaphNoSel().pixelColor(0, 0), QColor(4, 5, 6));
    EXPECT_EQ(kindTabs.GetFontSel().color, colors.KindSelText);
    // A fresh control supplies the default, showing that only the data tabs lose their margins,
    // whatever that default is.
    EXPECT_EQ(kindTabs.GetStartMargin(), ZorControl::TKvtTabSet().GetStartMargin());
    EXPECT_EQ(infoTabs.GetBackgroundColor(), colors.InfoBG);
    EXPECT_EQ(infoTabs.GetUnselectedColor(), colors.InfoUnSelected);
    EXPECT_EQ(infoTabs.GetEdgeColor(), colors.InfoEdge);
    EXPECT_EQ(infoTabs.GetFontNoSel().color, colors.InfoUnSelText);
    // The fake image set adds one entry per request, so a size of 1 means a single picture was
    // asked for.
    EXPECT_EQ(applied.Pictures().System.size(), 1);
}

// The image set holds a down arrow but no up arrow: the ascending column
// shows the form's own red arrow at the same place.
TEST_F(QuoteFormThemeTest, WithoutASetPictureTheSortedColumnShowsTheFormsOwnArrow)
{
    // Only some of the form's parts are handed over here; applying the skin has to cope with the
    // rest being left out.
    TQuoteFormTheme applied({.Top = top, .TopBar = bar, .Header = header});
    applied.RefreshSkin(true);
    // The size shows that an arrow was made even though the set offered none. It is an ASSERT
    // because the pixel positions below depend on that size.
    ASSERT_EQ(applied.Pictures().SortUp.size(), TQuoteFormPictures::SortArrowSize);
    header->SetDrawSorted(true);
    header->SetSortState(0, TQuoteHeader::TSortState::Ascending);

    const QImage titles = Shot(*header);
    // Column A ends at 100: the arrow's 13 columns start at 85, its triangle at 87..95, rows 6..12.
    EXPECT_EQ(titles.pixelColor(91, 10), QColor(Qt::red));
    EXPECT_EQ(titles.pixelColor(86, 2), QColor(0, 0, 200)) << "around the triangle the bar shows";
    header->SetSortState(0, TQuoteHeader::TSortState::Descending);
    EXPECT_EQ(Shot(*header).pixelColor(91, 5), QColor(250, 250, 0)) << "the set's own picture";
}

// Without tab pictures the data tabs stand on the theme's tab colours, which
// its text colours were chosen for, not on the control's own light grey and white.
TEST_F(QuoteFormThemeTest, WithoutPicturesTheDataTabsTakeTheThemesTabColours)
{
    // With no names known, each AssignImage leaves its target untouched, so the tabs have to be
    // painted from plain colours.
    theme->pictures->colors.clear();
    dataTabs.SetTabPosition(ZorControl::TTabPosition::tpLeft);
    dataTabs.GetTabs().AddStrings({u"行情"_qs, u"持股追踪"_qs});
    dataTabs.SetTabIndex(0);
    dataTabs.resize(30, 300);
    TQuoteFormTheme applied({.DataTabs = &dataTabs, .KindTabs = &kindTabs});
    applied.RefreshSkin(true);
    const TQuoteFormColors& colors = applied.Colors();

    const QImage tabs = Shot(dataTabs);
    // Tab 0 is the selected one, so both fills are checked in one drawing. The data tabs share the
    // information tabs' pair of fill colours.
    for (int position : {0, 1}) {
        // Inside the tab's edge, below its vertical text.
        const QPoint inside = dataTabs.ItemRect(position).bottomRight() - QPoint(3, 3);
        EXPECT_EQ(tabs.pixelColor(inside), ZorControl::colorOf(position == 0 ? colors.InfoSelected : colors.InfoUnSelected))
            << position;
    }
    EXPECT_EQ(kindTabs.GetBackgroundColor(), colors.InfoBG);
    EXPECT_EQ(kindTabs.GetSelectedColor(), colors.InfoSelected);
    EXPECT_EQ(kindTabs.GetUnselectedColor(), colors.InfoUnSelected);
}

// The contrast ratio of two colours (1 to 21) as the web's accessibility rules define it.
double ThemeContrast(ZorControl::TColor a, ZorControl::TColor b)
{
    // Turns each channel into linear light and weighs the three into one brightness from 0 (black)
    // to 1 (white).
    const auto luminance = [](ZorControl::TColor color) {
        const QColor rgb = ZorControl::colorOf(color);
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The larger brightness goes on top, so the order of the arguments does not matter. White
    // against black gives 1.05 / 0.05 = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(QuoteFormColorsTest, EveryShippedSetsTabTextsStandOutFromTheirTabs)
{
    for (const QString& file : {u"BlackColorSet.suc"_qs, u"RedColorSet.suc"_qs, u"BlueColorSet.suc"_qs}) {
        SCOPED_TRACE(file.toStdString());
        ThemeShippedSet set(file);
        const TQuoteFormColors c = ReadQuoteFormColors(set, set);
        // All three kinds of tab are held against the information tabs' fills, because those are
        // what the kind and data tabs stand on when the theme has no tab pictures.
        const struct {
            const char* what;
            ZorControl::TColor text, fill;
        } pairs[] = {{"selected kind tab", c.KindSelText, c.InfoSelected},
                     {"kind tab", c.KindUnSelText, c.InfoUnSelected},
                     {"selected data tab", c.DataSelText, c.InfoSelected},
                     {"data tab", c.DataUnSelText, c.InfoUnSelected},
                     {"selected information tab", c.InfoSelText, c.InfoSelected},
                     {"information tab", c.InfoUnSelText, c.InfoUnSelected}};
        // A ratio of 3.0 means, for black text, a fill with a brightness of at least 0.1, since
        // 0.15 / 0.05 = 3. Failures do not stop the loop, so each weak pair is named.
        for (const auto& pair : pairs)
            EXPECT_GE(ThemeContrast(pair.text, pair.fill), 3.0) << pair.what;
    }
}

TEST_F(QuoteFormThemeTest, WithoutAThemeNothingChanges)
{
    // Withdraws the theme that SetUp published, before the object under test is built. Both
    // refresh calls must then leave the controls at their defaults, which the checks take from a
    // fresh tab set and the header's design height.
    palettehub::ColorThemeServices.set(nullptr);
    TQuoteFormTheme applied({.Header = header, .DataTabs = &dataTabs});
    applied.RefreshSkin(false);
    applied.RefreshFont();
    EXPECT_EQ(dataTabs.GetStartMargin(), ZorControl::TKvtTabSet().GetStartMargin());
    EXPECT_EQ(header->DefaultRowHeight(), TQuoteHeader::DesignRowHeight);
}

TEST_F(QuoteFormThemeTest, FontsSetTheBarHeightAndTheHeaderRows)
{
    TQuoteFormTheme applied({.Top = top, .TopBar = bar, .Header = header});
    TQuoteFormFonts fonts = FontsOfAmplification(1.5L);
    // A size set by hand, so that finding 17 on the header shows it takes the Content font.
    fonts.Content.setPixelSize(17);
    applied.ApplyFonts(fonts);
    // The panel was 33 high in SetUp, so 29 can only come from the fonts; RefreshSkin is not
    // needed for it.
    EXPECT_EQ(top->height(), 29);
    EXPECT_EQ(header->DefaultRowHeight(), 28);
    EXPECT_EQ(header->HeaderFont().pixelSize(), 17);
    EXPECT_EQ(applied.Fonts().RowHeight, 28);
}

}  // namespace
