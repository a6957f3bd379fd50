/*
 * Checks the way from a theme's keys to the rows: ReadRowsTheme gathers pictures and colours into
 * a TRowsTheme, and ReloadColorTheme brings the registered theme's values to the three rows of the
 * panel. The fake theme fills each picture with a single colour derived from its key, so one pixel
 * tells which key a picture came from. The tests also cover what happens to values that a theme
 * lacks, the style sheet made for popups, and the drawn place of a group tab's icon and marker.
 */
#include "ThemedRows.h"

#include "L2MainMenu/rows/RowsTheme.h"
#include "L2MainMenu/rows/TabFaces.h"

#include <QFontMetrics>

using namespace rowsfixture;

namespace {

using RowsThemed = ThemedRows;

// A null picture gives an invalid colour, which equals no picture's colour, so a picture that was
// not loaded fails the comparison.
QColor RowsThemeCorner(const QImage& picture)
{
    return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
}

}  // namespace

TEST_F(RowsThemed, TheThemesKeysLandOnTheRows)
{
    // The panel belongs to the base fixture and is built and shown before ThemedRows registers its
    // theme, so the test asks for the reload itself.
    panel_.ReloadColorTheme();
    const struct {
        const char* what;
        QImage picture;
        const char* key;
    } pictures[] = {
        {"first row background", first().GetBKPicture(), "Level1BkImg"},
        {"first row unselected", first().GetGlaphNoSel(), "Level1BkImg"},
        {"first row selected", first().GetGlaphSel(), "Level1SelBtnImg"},
        {"first row hot", first().GetGlaphHot(), "Level1TabMenuHot"},
        {"second row hot", second().GetGlaphHot(), "Level2TabMenuHot"},
        {"second row background", second().GetBKPicture(), "Level2BkImg"},
        {"second row selected", second().GetGlaphSel(), "Level2SelBtnImg"},
        {"second row unselected", second().GetGlaphNoSel(), "Level2NoSelBtnImg"},
        {"second row last mouse", second().GetGlaphLastMouse(), "Level2MouseMoveBtnImg"},
        {"third row selected", third().GetGlaphSel(), "Level2SelBtnImg"},
        {"third row unselected", third().GetGlaphNoSel(), "Level2NoSelBtnImg"},
        {"third row last mouse", third().GetGlaphLastMouse(), "Level2MouseMoveBtnImg"},
    };
    for (const auto& c : pictures)
        EXPECT_EQ(RowsThemeCorner(c.picture), pictureColor(c.key)) << c.what;
    const struct {
        const char* what;
        TColor colour;
        const char* key;
    } colours[] = {
        {"first row selected", first().GetFontSel().color, "Level1MenuFontHClor"},
        {"first row unselected", first().GetFontNoSel().color, "Level1MenuFontClor"},
        {"second row selected", second().GetFontSel().color, "Level2MenuFontClor"},
        {"second row unselected", second().GetFontNoSel().color, "Level2MenuFontClor"},
        {"second row mouse-over", second().GetFontMouseMove().color, "Level2MenuFontHClor"},
        {"third row selected", third().GetFontSel().color, "Level2MenuFontClor"},
        {"third row unselected", third().GetFontNoSel().color, "Level2MenuFontClor"},
        {"third row mouse-over", third().GetFontMouseMove().color, "Level2MenuFontHClor"},
    };
    // RowsTheme counts its colours up from 0x101010 in steps of 0x010203: Level2MenuFontClor, the
    // third, is 0x131619 and Level2MenuFontHClor 0x14181C. A row that took its neighbour's key
    // would therefore show up.
    for (const auto& c : colours)
        EXPECT_EQ(c.colour, colour(c.key)) << c.what;
    // The fonts keep their design.
    EXPECT_TRUE(first().GetFontSel().font.bold());
    EXPECT_EQ(second().GetFontMouseMove().font.pixelSize(), 15);
}

TEST_F(RowsThemed, PicturesTheThemeLacksStayExceptTheHotOnes)
{
    // The last argument is the theme to fall back on; here it is empty, so whatever is found in
    // the result was read from the keys.
    const TRowsTheme before = ReadRowsTheme(*theme_->colors, *pictures_, QStringLiteral("7"), {});
    EXPECT_EQ(RowsThemeCorner(before.dropMarker), pictureColor("Level2DropLogo"));
    EXPECT_EQ(RowsThemeCorner(before.separator), pictureColor("Level2BtnSpaceImg"));
    EXPECT_EQ(RowsThemeCorner(before.thirdHot), pictureColor("LevelAdTabMenuBg"));
    EXPECT_EQ(before.logo.size(), QSize(60, 20)) << "the logo of product 7";

    // With its sizes gone, PictureSet::AssignImage returns without touching its target. Ordinary
    // pictures then keep the value from before, while the three hot ones have to come out null.
    pictures_->sizes.clear();
    theme_->colors->colors.clear();
    const TRowsTheme after = ReadRowsTheme(*theme_->colors, *pictures_, QStringLiteral("7"), before);
    EXPECT_TRUE(after.firstHot.isNull());
    EXPECT_TRUE(after.secondHot.isNull());
    EXPECT_TRUE(after.thirdHot.isNull());
    for (const auto& [kept, was] : {std::pair{after.firstBackground, before.firstBackground},
                                    {after.firstSelected, before.firstSelected},
                                    {after.secondBackground, before.secondBackground},
                                    {after.secondSelected, before.secondSelected},
                                    {after.secondUnselected, before.secondUnselected},
                                    {after.secondLastMouse, before.secondLastMouse},
                                    {after.dropMarker, before.dropMarker},
                                    {after.separator, before.separator},
                                    {after.logo, before.logo}}) {
        EXPECT_FALSE(kept.isNull());
        EXPECT_EQ(kept, was);
    }
    // Colours are not carried over as pictures are: before held a real colour for this font, yet
    // the missing key yields MissingColor.
    EXPECT_EQ(after.firstFont, TColor(palettehub::MissingColor));

    const TRowsTheme otherProduct = ReadRowsTheme(*theme_->colors, *pictures_, QStringLiteral("8"), {});
    EXPECT_TRUE(otherProduct.logo.isNull());
}

TEST_F(RowsThemed, PopupsTakeTheSecondRowsColours)
{
    const TRowsTheme theme = ReadRowsTheme(*theme_->colors, *pictures_, QStringLiteral("7"), {});
    const QString style = PopupStyleSheet(theme);
    // The sheet names a plain colour where the rows use a picture, which the test can predict
    // because each fake picture has just one. Font colours are TColor values and go through
    // ZorControl::colorOf before they can be spelled as a name.
    for (const QString& part :
         {QStringLiteral("min-width: 130px"), QStringLiteral("height: 25px"),
          QStringLiteral("background-color: ") + pictureColor("Level2BkImg").name(),
          QStringLiteral("background-color: ") + pictureColor("Level2MouseMoveBtnImg").name(),
          QStringLiteral("color: ") + ZorControl::colorOf(colour("Level2MenuFontClor")).name(),
          QStringLiteral("color: ") + ZorControl::colorOf(colour("Level2MenuFontHClor")).name()})
        EXPECT_TRUE(style.contains(part)) << part.toStdString() << " in " << style.toStdString();
}

TEST_F(RowsThemed, AGroupTabMakesRoomForItsIconAndDropMarker)
{
    // The innermost call runs first, so this builds 自选, then the marked item below it, then 沪A.
    // That last child is what makes the marked item a group with a drop marker.
    add(add(add(nullptr, QStringLiteral("自选")), QStringLiteral("/*我的股票")), QStringLiteral("沪A"));
    panel_.LoadMenuItem(root_);
    panel_.ReloadColorTheme();
    first().SetTabIndex(0);
    // The grab has to come before ItemRect, since it is the paint that lays the row out.
    const QImage drawn = second().grab().toImage();
    const QRect tab = second().ItemRect(0);
    const QFont& font = second().GetFontNoSel().font;
    // The whole caption is measured, mark included, and the mark's width is taken off again
    // because the icon stands in its place. The fixed parts, indent 30, marker 12 + 5 and icon 12
    // + 4, add up to 63.
    EXPECT_EQ(tab.width(), ZorControl::textWidth(font, QStringLiteral("/*我的股票"), &second()) + 30 + 12 + 5 + 12 + 4 -
                               ZorControl::textWidth(font, QStringLiteral("/*"), &second()));
    const QSize text(ZorControl::textWidth(font, QStringLiteral("我的股票"), &second()),
                     QFontMetrics(font, &second()).height());
    // The text is measured without its mark here, as it is drawn; the 12 x 10 sizes are those
    // RowsTheme gives its pictures.
    const TTabTextLayout layout = LayOutTabText(tab, {text, true, QSize(12, 10), QSize(12, 10)});
    EXPECT_EQ(drawn.pixelColor(layout.icon.topLeft()), pictureColor("Level2TabMenuHot"));
    EXPECT_EQ(drawn.pixelColor(layout.icon.bottomRight()), pictureColor("Level2TabMenuHot"));
    EXPECT_NE(drawn.pixelColor(layout.icon.topLeft() - QPoint(1, 0)), pictureColor("Level2TabMenuHot"));
    EXPECT_EQ(drawn.pixelColor(layout.marker), pictureColor("Level2DropLogo"));
    // In a 12 x 10 picture the offset (11, 9) is the last pixel, so the marker is drawn at its
    // full size.
    EXPECT_EQ(drawn.pixelColor(layout.marker + QPoint(11, 9)), pictureColor("Level2DropLogo"));
}
