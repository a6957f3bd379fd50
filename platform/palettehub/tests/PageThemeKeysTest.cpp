// The theme keys that the shell plug-ins and the information pages read
// (themes/PageThemeKeys.txt): every shipped colour set answers each colour and
// holds each picture at its size, and the login window's skin files are drawn.
#include "ThemeLogCapture.h"

#include "TestFiles.h"

#include "palettehub/ColorThemeEx.h"
#include "palettehub/pictures/PictureLooks.h"
#include "palettehub/pictures/ThemeKeyList.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pagethemekeystest {

using palettehub::TColorTheme;
using palettehub::ThemeKeyList;
using palettehub::ThemePicture;

// Reads the shipped list anew for each caller. A failed read is recorded without ending the test,
// because a fatal assertion cannot be used in a function that returns a value. Callers then get an
// empty list, which is why they assert that the part they need is not empty.
ThemeKeyList shippedKeys()
{
    QString error;
    const std::optional<ThemeKeyList> list =
        palettehub::readThemeKeyList(QStringLiteral(PALETTEHUB_THEME_SOURCES "/PageThemeKeys.txt"), &error);
    EXPECT_TRUE(list) << error.toStdString();
    return list.value_or(ThemeKeyList{});
}

// The shipped colour sets in theme order, as a terminal without its own list loads them.
class ShippedPageThemeTest : public ::testing::Test {
protected:
    // Empty lists would let the loops in the tests pass without checking anything, so they are
    // refused here. The sets are then added in shipped order, which the tests rely on when they
    // address a set by index.
    void SetUp() override
    {
        ASSERT_FALSE(keys.colors.isEmpty());
        ASSERT_FALSE(keys.pictures.empty());
        theme.Clear();
        for (const QString& file : palettehub::ShippedColorSets())
            ASSERT_TRUE(theme.AddColorSet(file)) << file.toStdString();
        ASSERT_EQ(theme.GetColorSetCount(), 3);
    }

    // Initialised while the fixture is constructed, so the list is there before SetUp looks at it.
    const ThemeKeyList keys = shippedKeys();
    TColorTheme theme;
};

// Position matters as much as presence here: a reordered list of shipped sets fails even if all
// three names are still in it.
TEST_F(ShippedPageThemeTest, TheInstallableSkinsAreTheShippedSetsAtIndexesZeroToTwo)
{
    const QString names[] = {QStringLiteral("股市经典"), QStringLiteral("夏日激情"), QStringLiteral("金秋清凉")};
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(theme.GetColorSet2(index)->GetColorSetName(), names[index]) << index;
}

// A colour a set lacks is reported in the theme log.
TEST_F(ShippedPageThemeTest, EverySetAnswersEveryColourThePagesRead)
{
    ThemeLogCapture log;
    for (int index = 0; index < theme.GetColorSetCount(); ++index) {
        theme.SetCurColorIndex(index);
        for (const QString& key : keys.colors) {
            // Both interfaces are asked, since they may answer separately. The returned colours
            // are dropped, as a missing key shows in the log and not in a value that could be told
            // from a real colour.
            theme.GetCurColorSet()->GetColor(key);
            theme.GetCurColorSet2()->GetColor(key);
        }
    }
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST_F(ShippedPageThemeTest, EverySetHoldsEveryPictureAtItsSize)
{
    for (int index = 0; index < theme.GetColorSetCount(); ++index) {
        theme.SetCurColorIndex(index);
        const std::shared_ptr<palettehub::IImageSet2> images = theme.GetCurImageSet();
        for (const ThemePicture& picture : keys.pictures) {
            SCOPED_TRACE(std::to_string(index) + " " + picture.name.toStdString());
            QImage shown;
            images->AssignImage(picture.name, shown);
            // A picture the set does not have leaves the image null. The fatal check stops at the
            // first one, and the trace above names the set index and the picture.
            ASSERT_FALSE(shown.isNull());
            // A row marked with * gives no size to compare with, so for those pictures being
            // present is enough.
            if (!picture.shippedAlready()) {
                EXPECT_EQ(shown.size(), picture.size);
            }
        }
    }
}

// A page's image list takes a strip as one picture per cell.
TEST_F(ShippedPageThemeTest, StripsComeAsOnePicturePerCell)
{
    // Runs against the set that is current after SetUp, without stepping through the others.
    for (const ThemePicture& picture : keys.pictures) {
        const int cells = palettehub::cellCountOf(picture);
        if (cells == 1)
            continue;
        SCOPED_TRACE(picture.name.toStdString());
        // A strip 32 pixels wide with two cells is cut into pictures 16 wide, at the full height
        // of the strip.
        const QSize cell(picture.size.width() / cells, picture.size.height());
        QList<QPixmap> list;
        theme.GetCurImageSet()->AddToImageList(picture.name, list, cell);
        ASSERT_EQ(list.size(), cells);
        for (const QPixmap& image : list)
            EXPECT_EQ(image.size(), cell);
    }
}

// Works through the log as the colour test does: GetFont falls back to another font for an unknown
// key, so its result alone would not show the gap.
TEST(PageThemeFonts, TheShippedFontSetHasEveryFontThePagesRead)
{
    ThemeLogCapture log;
    TColorTheme theme;
    ASSERT_TRUE(theme.AddFontSet(QStringLiteral("DefaultFontSet.ini")));
    const ThemeKeyList keys = shippedKeys();
    ASSERT_FALSE(keys.fonts.isEmpty());
    for (const QString& key : keys.fonts)
        theme.GetCurFontSet()->GetFont(key);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST(PageSkinFiles, EveryLoginSkinFileIsDrawnAtItsSize)
{
    const ThemeKeyList keys = shippedKeys();
    ASSERT_FALSE(keys.skinFiles.empty());
    for (const ThemePicture& file : keys.skinFiles) {
        // A file that is missing or cannot be decoded gives a null image of size 0 x 0, so the
        // size comparison catches that as well.
        const QImage picture(QStringLiteral(PALETTEHUB_SKIN_FOLDER "/") + file.name);
        EXPECT_EQ(picture.size(), file.size) << file.name.toStdString();
    }
}

// The login frame (631 x 368) paints the top picture with the bottom one below it.
TEST(PageSkinFiles, TopAndBottomPicturesFillTheLoginFrame)
{
    const QSize top = QImage(QStringLiteral(PALETTEHUB_SKIN_FOLDER "/LoginTop.jpg")).size();
    const QSize bottom = QImage(QStringLiteral(PALETTEHUB_SKIN_FOLDER "/LoginBtm.jpg")).size();
    EXPECT_EQ(top.width(), 631);
    EXPECT_EQ(bottom.width(), 631);
    // The height of either picture may change as long as the other makes up for it; a sum above or
    // below the frame height would leave an overlap or a gap.
    EXPECT_EQ(top.height() + bottom.height(), 368);
}

// ---- Reading the list and drawing its looks ----------------------------------------------

TEST(ThemeKeyListTest, ReadsEveryKindOfRow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("keys.txt"));
    // Mixes a comment, a blank line, double spaces and tabs, so fields have to be split at runs of
    // white space.
    testsupport::writeFile(path, "# a comment\n\nColor  Jr_BGCorlor\nFont content\n"
                                 "Image Jr_BgTitle *\nImage\tIcons\t32x16\tstrip #000000 Labels up,down\n"
                                 "Skin LoginTop.jpg 631x250 band #102030\n");
    QString error;
    const std::optional<ThemeKeyList> list = palettehub::readThemeKeyList(path, &error);
    ASSERT_TRUE(list) << error.toStdString();
    EXPECT_EQ(list->colors, QStringList{QStringLiteral("Jr_BGCorlor")});
    EXPECT_EQ(list->fonts, QStringList{QStringLiteral("content")});
    ASSERT_EQ(list->pictures.size(), 2u);
    EXPECT_TRUE(list->pictures[0].shippedAlready());
    EXPECT_EQ(list->pictures[1].size, QSize(32, 16));
    EXPECT_EQ(list->pictures[1].look, QStringLiteral("strip"));
    // What follows the look is passed on as arguments, split at white space but not at commas:
    // "up,down" stays one argument, and its two glyph names make the two cells checked next.
    EXPECT_EQ(list->pictures[1].arguments, QStringList({"#000000", "Labels", "up,down"}));
    EXPECT_EQ(palettehub::cellCountOf(list->pictures[1]), 2);
    ASSERT_EQ(list->skinFiles.size(), 1u);
    EXPECT_EQ(list->skinFiles[0].name, QStringLiteral("LoginTop.jpg"));
}

TEST(ThemeKeyListTest, ALineItCannotReadIsNamed)
{
    const char* const lines[] = {
        "Colour Jr_BGCorlor",              // no such kind
        "Color",                           // no key
        "Color Jr_BGCorlor extra",         // more than a key
        "Image Icons 16x16",               // no look
        "Image Icons 16by16 band Backgd",  // no size
        "Image Icons 0x16 band Backgd",    // empty
        "Image Icons 5000x16 band Backgd", // too large
        "Skin LoginTop.jpg *",             // skin files are drawn, never shipped
        "Skin ../LoginTop.jpg 10x10 band #000000",
        "Skin Skin/LoginTop.jpg 10x10 band #000000",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("keys.txt"));
        testsupport::writeFile(path, QByteArray("Color Backgd\n") + line + '\n');
        QString error;
        EXPECT_FALSE(palettehub::readThemeKeyList(path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral(":2: "))) << error.toStdString();
    }
    QString error;
    // With no file there is no line to name; a message of some kind is all that is asked for.
    EXPECT_FALSE(palettehub::readThemeKeyList(QStringLiteral("/no/such/keys.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Takes the place of a colour set for the drawing tests. It knows a single key, so any other key
// name tests the path for an unknown colour.
std::optional<QColor> onlyLabels(const QString& key)
{
    if (key == u"Labels")
        return QColor(10, 20, 30);
    return std::nullopt;
}

// The fixed name "Test" matters: error messages are expected to begin with it.
ThemePicture pictureOf(QSize size, const char* look, QStringList arguments)
{
    return ThemePicture{QStringLiteral("Test"), size, QString::fromLatin1(look), std::move(arguments)};
}

TEST(PictureLooksTest, AStripDrawsOneGlyphInEachCell)
{
    QString error;
    const std::optional<QImage> image =
        palettehub::drawThemePicture(pictureOf({32, 16}, "strip", {"#FF00FF", "Labels", "dot,dot"}), onlyLabels, &error);
    ASSERT_TRUE(image) << error.toStdString();
    ASSERT_EQ(image->size(), QSize(32, 16));
    // The two 16-pixel cells start at x = 0 and x = 16. A corner shows the background colour, and
    // the point 8 pixels in and 8 down, the middle of the cell, lies on the dot and shows the
    // Labels colour.
    for (const int left : {0, 16}) {
        EXPECT_EQ(image->pixelColor(left, 0), QColor(255, 0, 255)) << left;
        EXPECT_EQ(image->pixelColor(left + 8, 8), QColor(10, 20, 30)) << left;
    }
}

TEST(PictureLooksTest, WhatALookCannotDrawIsNamed)
{
    struct Case {
        const char* what;
        ThemePicture picture;
    };
    // The rows differ from a drawable picture in one respect each. In the strip row, two glyphs
    // ask for two cells, and 17 pixels cannot be halved evenly.
    const Case cases[] = {
        {"no such look", pictureOf({16, 16}, "bevel", {"#000000"})},
        {"too few arguments", pictureOf({16, 16}, "icon", {"#000000", "Labels"})},
        {"no such colour key", pictureOf({16, 16}, "band", {"Backgd"})},
        {"a colour that is no #RRGGBB", pictureOf({16, 16}, "band", {"#12345"})},
        {"no such glyph", pictureOf({16, 16}, "icon", {"#000000", "Labels", "comet"})},
        {"a list where one glyph goes", pictureOf({16, 16}, "icon", {"#000000", "Labels", "up,down"})},
        {"cells of unequal width", pictureOf({17, 16}, "strip", {"#000000", "Labels", "up,down"})},
        {"frames of unequal width", pictureOf({30, 16}, "frames", {"#000000", "Labels", "cross"})},
    };
    for (const Case& test : cases) {
        QString error;
        EXPECT_FALSE(palettehub::drawThemePicture(test.picture, onlyLabels, &error)) << test.what;
        // The picture's name leads the message, so a failure can be traced to its row in the list.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Test: "))) << test.what << ": " << error.toStdString();
    }
}

}  // namespace pagethemekeystest
