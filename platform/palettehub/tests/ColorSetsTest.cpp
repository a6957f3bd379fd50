/*
 * Checks colour sets and the theme that switches between them, on files written anew for each test
 * into a temporary folder. The fixture makes a black set, with rows for good and bad cases, and a
 * small red one; tests that need pictures write them before they ask the set for them. The first
 * tests question a single set, the next ones drive a theme through adding, switching, clearing,
 * handlers and threads, and the last ones compare and load the shipped sets. Reports about missing
 * keys are read back through a log capture.
 */
#include "TestFiles.h"
#include "ThemeLogCapture.h"

#include "palettehub/ColorTheme.h"
#include "palettehub/ColorThemeEx.h"
#include "palettehub/ParamServices.h"
#include "palettehub/pictures/ColorSetSource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using testsupport::readFile;
using testsupport::writeFile;

using palettehub::MissingColor;
using palettehub::TColor;
using palettehub::TColorSet;
using palettehub::TColorTheme;
using palettehub::TParamServices;
using palettehub::TPlugInParamType;

namespace {

struct Row {
    QString section;
    QString name;
    int type;
    QString value;
};

// Writes a colour-set file the way the shipped ones are made: one parameter per row.
void writeColorSet(const QString& path, const QList<Row>& rows)
{
    // An older file goes first, so that the store begins empty and the new file holds these rows
    // and no others.
    QFile::remove(path);
    TParamServices store(path);
    for (const Row& row : rows)
        store.RegisterParam(row.section, row.name, TPlugInParamType(row.type), row.value, QString());
    // A failed ASSERT leaves this function only; the test that called it goes on.
    ASSERT_TRUE(store.SaveToFile());
}

// 24 characters long, four more than a lookup compares, so the black set stores it cut to
// "PriceGridHighLightBa".
const QString PriceGridName = QStringLiteral("PriceGridHighLightBackgd");

class ColorSetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Ends in a slash, because file names are appended to it directly and GetImageDir is
        // compared with it in this form.
        appFolder = dir.path() + u'/';
        writeColorSet(appFolder + QStringLiteral("BlackColorSet.suc"), blackRows());
        // Has no ImageDir and no skin, so its image folder is the application folder. Its PriceUp
        // equals the black set's, which the test with several threads relies on.
        writeColorSet(appFolder + QStringLiteral("RedColorSet.suc"),
                      {{QStringLiteral("Info"), QStringLiteral("Name"), 8, QStringLiteral("红色")},
                       {QStringLiteral("Color"), QStringLiteral("PriceUp"), 9, QStringLiteral("255")}});
    }

    // Holds the edge cases as well: missingskin and gone name files that no test writes, broken
    // gets a file that is no picture, and the colours come in decimal, in two hexadecimal
    // spellings, negative and as a word that is no number. ImageDir stands in the Image section
    // but has another type than the pictures there.
    static QList<Row> blackRows()
    {
        return {
            {QStringLiteral("Info"), QStringLiteral("Name"), 8, QStringLiteral("黑色")},
            {QStringLiteral("Info"), QStringLiteral("defsknfile"), 8, QStringLiteral("Black.skn")},
            {QStringLiteral("Info"), QStringLiteral("missingskin"), 8, QStringLiteral("Nowhere.skn")},
            {QStringLiteral("Image"), QStringLiteral("ImageDir"), 8, QStringLiteral("Images\\Black")},
            {QStringLiteral("Image"), QStringLiteral("logo"), 10, QStringLiteral("logo.png")},
            {QStringLiteral("Image"), QStringLiteral("toolbar"), 10, QStringLiteral("toolbar.bmp")},
            {QStringLiteral("Image"), QStringLiteral("photo"), 10, QStringLiteral("photo.jpg")},
            {QStringLiteral("Image"), QStringLiteral("gone"), 10, QStringLiteral("gone.bmp")},
            {QStringLiteral("Image"), QStringLiteral("broken"), 10, QStringLiteral("broken.png")},
            {QStringLiteral("Color"), QStringLiteral("PriceUp"), 9, QStringLiteral("255")},
            {QStringLiteral("Color"), QStringLiteral("Backgd"), 9, QStringLiteral("$00112233")},
            {QStringLiteral("Color"), QStringLiteral("Border"), 9, QStringLiteral("0x00FF0000")},
            {QStringLiteral("Color"), QStringLiteral("Grid"), 9, QStringLiteral("-1")},
            {QStringLiteral("Color"), QStringLiteral("Text"), 9, QStringLiteral("blue")},
            {QStringLiteral("Color"), PriceGridName.left(20), 9, QStringLiteral("4660")},
            {QStringLiteral("Color"), QStringLiteral("AVeryLongColourNameOver20"), 9, QStringLiteral("7")},
            {QStringLiteral("Other"), QStringLiteral("Note"), 4, QStringLiteral("free text")},
        };
    }

    // The form in which the set must answer: the backslash of the stored ImageDir turned into a
    // slash, and one more slash at the end.
    QString imageDir() const { return appFolder + QStringLiteral("Images/Black/"); }

    void writeImages() const
    {
        ASSERT_TRUE(QDir().mkpath(imageDir()));
        QImage picture(6, 4, QImage::Format_ARGB32);
        // Half transparent, so that formats can be told apart by what they keep: the PNG keeps the
        // alpha, the JPEG cannot.
        picture.fill(QColor(10, 20, 30, 128));
        ASSERT_TRUE(picture.save(imageDir() + QStringLiteral("logo.png")));
        ASSERT_TRUE(picture.save(imageDir() + QStringLiteral("toolbar.bmp")));
        ASSERT_TRUE(picture.save(imageDir() + QStringLiteral("photo.jpg")));
        writeFile(imageDir() + QStringLiteral("broken.png"), "no picture");
    }

    TColorSet black() const { return TColorSet(appFolder + QStringLiteral("BlackColorSet.suc"), appFolder); }

    QTemporaryDir dir;
    QString appFolder;
};

// A lookup cuts the asked name to 20 characters and ignores case. "pricegridhighlightbaXYZ"
// becomes "pricegridhighlightba" and meets the stored name, while a row stored with 25 characters
// can never equal a name cut to 20.
TEST_F(ColorSetsTest, ColoursAreFoundByTheirFirstTwentyCharactersInAnyCase)
{
    struct Case {
        const char* name;
        TColor expected;
    };
    const Case cases[] = {
        {"PriceUp", 255},
        {"priceup", 255},
        {"PRICEUP", 255},
        {"Backgd", 0x00112233},
        {"Border", 0x00FF0000},
        {"Grid", -1},
        {"Text", 0},  // a value that is no number
        {"PriceGridHighLightBackgd", 4660},
        {"pricegridhighlightbaXYZ", 4660},
        {"AVeryLongColourNameOver20", MissingColor},  // stored beyond 20 characters: never found
    };
    TColorSet colorSet = black();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colorSet.GetColor(QString::fromLatin1(c.name)), c.expected);
        // Asked again through IColorSet2, which must answer the same as the class itself.
        EXPECT_EQ(static_cast<palettehub::IColorSet2&>(colorSet).GetColor(QString::fromLatin1(c.name)), c.expected);
    }
    EXPECT_EQ(colorSet.GetPriceUp(), 255);
    EXPECT_EQ(colorSet.GetPriceGridHighLightBackgd(), 4660);
    EXPECT_EQ(colorSet.GetColorSetName(), QStringLiteral("黑色"));
}

// Three requests for one absent colour, by name, by its getter and in capitals, leave a single
// report. That line has to hold "Chips", the spelling of the first request.
TEST_F(ColorSetsTest, MissingColourIsReportedOnceAndIsMagenta)
{
    ThemeLogCapture log;
    TColorSet colorSet = black();
    EXPECT_EQ(colorSet.GetColor(QStringLiteral("Chips")), MissingColor);
    EXPECT_EQ(colorSet.GetChips(), MissingColor);
    EXPECT_EQ(colorSet.GetColor(QStringLiteral("CHIPS")), MissingColor);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("Chips")));
    EXPECT_EQ(palettehub::toQColor(MissingColor), QColor(Qt::magenta));
}

TEST_F(ColorSetsTest, ColoursConvertWithRedInTheLowByte)
{
    EXPECT_EQ(palettehub::toQColor(0x000000FF), QColor(255, 0, 0));
    // 0x33 is the low byte and becomes red, 0x22 green and 0x11, the highest of the three, blue.
    EXPECT_EQ(palettehub::toQColor(0x00112233), QColor(0x33, 0x22, 0x11));
}

// A set without its file can still be questioned: colours come back as MissingColor, texts are
// empty, and the image folder falls back to the application folder. IsExists says true even here,
// so it tells nothing about what the set holds.
TEST_F(ColorSetsTest, MissingFileGivesAnEmptySet)
{
    ThemeLogCapture log;
    TColorSet colorSet(appFolder + QStringLiteral("Nowhere.suc"), appFolder);
    EXPECT_EQ(colorSet.GetPriceUp(), MissingColor);
    EXPECT_TRUE(colorSet.GetColorSetName().isEmpty());
    EXPECT_TRUE(colorSet.GetParamValue(QStringLiteral("Info"), QStringLiteral("Name")).isEmpty());
    EXPECT_TRUE(colorSet.IsExists(QStringLiteral("Info"), QStringLiteral("Name")));
    EXPECT_EQ(colorSet.GetImageDir(), appFolder);
}

TEST_F(ColorSetsTest, ParamViewAnswersTextsOnly)
{
    TColorSet colorSet = black();
    EXPECT_EQ(colorSet.GetParamValue(QStringLiteral("other"), QStringLiteral("NOTE")), QStringLiteral("free text"));
    // A picture row answers with the full path in the image folder, not with the bare file name it
    // stores.
    EXPECT_EQ(colorSet.GetParamValue(QStringLiteral("Image"), QStringLiteral("logo")),
              imageDir() + QStringLiteral("logo.png"));
    // The colour is stored, but it is no text, so the view treats it as absent: the plain request
    // gives an empty text, the other one its default.
    EXPECT_TRUE(colorSet.GetParamValue(QStringLiteral("Color"), QStringLiteral("PriceUp")).isEmpty());
    EXPECT_EQ(colorSet.GetParamValueDef(QStringLiteral("Color"), QStringLiteral("PriceUp"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(colorSet.IsExists(QStringLiteral("no"), QStringLiteral("such")));
    EXPECT_FALSE(colorSet.RegisterParam(QStringLiteral("a"), QStringLiteral("b"), palettehub::ptValue,
                                        QStringLiteral("v"), QString()));
    // The view cannot be written through: the registration above is refused, this change has no
    // effect, and saving fails.
    colorSet.SetParamValue(QStringLiteral("other"), QStringLiteral("note"), QStringLiteral("changed"), true);
    EXPECT_EQ(colorSet.GetParamValue(QStringLiteral("other"), QStringLiteral("note")), QStringLiteral("free text"));
    EXPECT_FALSE(colorSet.SaveToFile());
    EXPECT_EQ(colorSet.GetData().recordCount(), 0);
}

// A picture list is one strip of pictures side by side, cut by the list's
// cell size; columns left over at the right are not a picture.
TEST_F(ColorSetsTest, AnImageListStripIsCutIntoItsCells)
{
    writeImages();
    const QColor cells[] = {Qt::red, Qt::green, Qt::blue};
    // 17 columns: three cells of 5 and 2 left over, which must not become a fourth picture.
    QImage strip(3 * 5 + 2, 4, QImage::Format_RGB32);
    strip.fill(Qt::black);
    // The unnamed painter ends with its statement, so none is still open on the strip when it is
    // saved.
    for (int index = 0; index < 3; ++index)
        QPainter(&strip).fillRect(QRect(index * 5, 0, 5, 4), cells[index]);
    ASSERT_TRUE(strip.save(imageDir() + QStringLiteral("toolbar.bmp")));
    TColorSet colorSet = black();
    // One entry is there beforehand, so the test also sees that the cells are appended behind it:
    // 1 + 3 = 4.
    QList<QPixmap> list{QPixmap(1, 1)};
    colorSet.AddToImageList(QStringLiteral("toolbar"), list, QSize(5, 4));
    ASSERT_EQ(list.size(), 4);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const QImage cell = list[index + 1].toImage();
        EXPECT_EQ(cell.size(), QSize(5, 4));
        // The cell's first and last pixels; a cut that is one column off would bring in a
        // neighbour's colour. BMP stores the colours exactly, so they can be compared for
        // equality.
        EXPECT_EQ(cell.pixelColor(0, 0), cells[index]);
        EXPECT_EQ(cell.pixelColor(4, 3), cells[index]);
    }
}

TEST_F(ColorSetsTest, SkinFilesLieInTheImageFolder)
{
    ASSERT_TRUE(QDir().mkpath(imageDir()));
    writeFile(imageDir() + QStringLiteral("Black.skn"), "skin");
    TColorSet colorSet = black();
    EXPECT_EQ(colorSet.GetImageDir(), imageDir());
    EXPECT_EQ(colorSet.GetSkinFile(QStringLiteral("DefSknFile")), imageDir() + QStringLiteral("Black.skn"));
    // An unknown key gives the folder alone, with the slash at its end. The test of the shipped
    // sets uses that slash to notice a missing skin.
    EXPECT_EQ(colorSet.GetSkinFile(QStringLiteral("unknown")), imageDir());

    palettehub::TSkinData skin;
    colorSet.LoadSkin(QStringLiteral("defsknfile"), skin);
    EXPECT_EQ(skin.SkinFile, imageDir() + QStringLiteral("Black.skn"));
    EXPECT_TRUE(skin.Active);

    palettehub::TSkinData untouched{QStringLiteral("old.skn"), false};
    // The key is in the set but its file is not on disk, so the skin data must keep both old
    // values.
    colorSet.LoadSkin(QStringLiteral("missingskin"), untouched);
    EXPECT_EQ(untouched.SkinFile, QStringLiteral("old.skn"));
    EXPECT_FALSE(untouched.Active);
}

TEST_F(ColorSetsTest, ImagesGoIntoControlsByFormat)
{
    writeImages();
    TColorSet colorSet = black();
    struct Case {
        const char* name;
        bool assigned;  // AssignImage and AddToImageList take bitmaps and JPEGs only
        bool alpha;     // what LoadImage shows
    };
    // The PNG is the odd one: LoadImage and SetImageGraphic show it, but AssignImage and
    // AddToImageList leave their targets empty. The BMP is saved from the same half-transparent
    // picture and yet has to show without alpha.
    const Case cases[] = {{"toolbar", true, false}, {"photo", true, false}, {"logo", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QLabel label;
        colorSet.LoadImage(name, label);
        EXPECT_EQ(label.pixmap().size(), QSize(6, 4));
        EXPECT_EQ(label.pixmap().hasAlphaChannel(), c.alpha);
        QLabel graphic;
        colorSet.SetImageGraphic(name, graphic);
        EXPECT_EQ(graphic.pixmap().size(), QSize(6, 4));
        QImage target;
        colorSet.AssignImage(name, target);
        EXPECT_EQ(!target.isNull(), c.assigned);
        QList<QPixmap> list;
        // The cell is wider than the 6-pixel picture, which still goes in as one entry instead of
        // being dropped as a remainder.
        colorSet.AddToImageList(name, list, QSize(8, 4));
        EXPECT_EQ(list.size(), c.assigned ? 1 : 0);
    }
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    EXPECT_TRUE(colorSet.SaveImageToStream(QStringLiteral("LOGO"), stream));
    // The stream must receive the file's own bytes, not a picture encoded again.
    EXPECT_EQ(stream.data(), readFile(imageDir() + QStringLiteral("logo.png")));
}

// A picture key the set lacks is reported once, however often it is asked for.
TEST_F(ColorSetsTest, UnknownOrMissingImagesChangeNothing)
{
    ThemeLogCapture log;
    writeImages();
    TColorSet colorSet = black();
    struct Case {
        const char* name;
        bool saved;
    };
    // gone has a row but no file: saving counts as done, with an empty stream and no report.
    // nosuch has no row and ImageDir has one that is no picture, so both are refused and reported
    // once each, which makes the two lines expected at the end.
    const Case cases[] = {{"gone", true}, {"nosuch", false}, {"ImageDir", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        EXPECT_EQ(colorSet.SaveImageToStream(name, stream), c.saved);
        EXPECT_TRUE(stream.data().isEmpty());
        QLabel label;
        colorSet.LoadImage(name, label);
        colorSet.SetImageGraphic(name, label);
        EXPECT_TRUE(label.pixmap().isNull());
        QImage target;
        colorSet.AssignImage(name, target);
        EXPECT_TRUE(target.isNull());
        QList<QPixmap> list;
        colorSet.AddToImageList(name, list, QSize(2, 2));
        EXPECT_TRUE(list.isEmpty());
    }
    ASSERT_EQ(log.lines.size(), 2) << log.lines.join(u'\n').toStdString();
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("nosuch")));
    EXPECT_TRUE(log.lines[1].contains(QStringLiteral("ImageDir")));
}

// A file that cannot be decoded throws at the second request as at the first, so the failure is
// not remembered. Once a good file takes its place, the same set object loads it.
TEST_F(ColorSetsTest, UndecodablePictureFailsAtEveryRequest)
{
    writeImages();
    TColorSet colorSet = black();
    QLabel label;
    EXPECT_THROW(colorSet.LoadImage(QStringLiteral("broken"), label), std::runtime_error);
    EXPECT_THROW(colorSet.LoadImage(QStringLiteral("broken"), label), std::runtime_error);
    QImage fixed(2, 2, QImage::Format_RGB32);
    fixed.fill(Qt::red);
    ASSERT_TRUE(fixed.save(imageDir() + QStringLiteral("broken.png")));
    colorSet.LoadImage(QStringLiteral("broken"), label);
    EXPECT_EQ(label.pixmap().size(), QSize(2, 2));
}

// ---- The theme ---------------------------------------------------------------------

TEST_F(ColorSetsTest, ThemeStartsWithBlackAndTakesEachNameOnce)
{
    TColorTheme theme(appFolder);
    // The set a theme starts with does not count as added, so its file is accepted once more and
    // the black set stands at both 0 and 1. After that, neither a full path nor other letter case
    // gets it in again.
    EXPECT_EQ(theme.GetColorSetCount(), 1);
    EXPECT_TRUE(theme.AddColorSet(QStringLiteral("BlackColorSet.suc")));
    EXPECT_EQ(theme.GetColorSetCount(), 2);
    EXPECT_FALSE(theme.AddColorSet(QStringLiteral("BlackColorSet.suc")));
    EXPECT_FALSE(theme.AddColorSet(appFolder + QStringLiteral("blackcolorset.SUC")));
    EXPECT_FALSE(theme.AddColorSet(QStringLiteral("Nowhere.suc")));
    EXPECT_EQ(theme.GetColorSetCount(), 2);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(theme.GetColorSet2(index)->GetColorSetName(), QStringLiteral("黑色"));
    }
}

TEST_F(ColorSetsTest, ThemeSwitchesItsCurrentSet)
{
    TColorTheme theme(appFolder);
    ASSERT_TRUE(theme.AddColorSet(QStringLiteral("BlackColorSet.suc")));
    ASSERT_TRUE(theme.AddColorSet(QStringLiteral("RedColorSet.suc")));
    // Index 2 is the red set: 0 is the set the theme starts with and 1 the black one added by
    // name. The colour, text, image and skin views below must follow the switch together.
    theme.SetCurColorIndex(2);
    EXPECT_EQ(theme.GetCurColorIndex(), 2);
    EXPECT_EQ(theme.GetCurColorSet2()->GetColorSetName(), QStringLiteral("红色"));
    EXPECT_EQ(theme.GetCurColorSet()->GetPriceUp(), 255);
    EXPECT_EQ(theme.GetCurParamServices()->GetParamValue(QStringLiteral("Info"), QStringLiteral("Name")),
              QStringLiteral("红色"));
    EXPECT_EQ(theme.GetCurImageSet()->GetImageDir(), appFolder);
    EXPECT_EQ(theme.GetCurSkinSet()->GetSkinFile(QStringLiteral("x")), appFolder);
    theme.SetCurColorIndex(0);
    EXPECT_EQ(theme.GetCurColorSet2()->GetColorSetName(), QStringLiteral("黑色"));
}

TEST_F(ColorSetsTest, IndexOutsideTheListsAnswersAnEmptySet)
{
    ThemeLogCapture log;
    TColorTheme theme(appFolder);
    // An index outside the list is kept as given, neither refused nor brought into range. The
    // getters then answer with empty objects that can be called, not with null.
    theme.SetCurColorIndex(7);
    EXPECT_EQ(theme.GetCurColorIndex(), 7);
    EXPECT_EQ(theme.GetCurColorSet()->GetPriceUp(), MissingColor);
    EXPECT_TRUE(theme.GetCurColorSet2()->GetColorSetName().isEmpty());
    EXPECT_TRUE(theme.GetColorSet2(-1)->GetColorSetName().isEmpty());
    EXPECT_TRUE(theme.GetParamServices(5)->GetParamValue(QStringLiteral("Info"), QStringLiteral("Name")).isEmpty());
    EXPECT_EQ(theme.GetFontSet(3)->GetAmplification(), 0);
}

TEST_F(ColorSetsTest, ClearForgetsColourSetsButKeepsFontSets)
{
    writeFile(appFolder + QStringLiteral("Fonts.ini"), "[Font]\ntitle=Sans,9\n");
    TColorTheme theme(appFolder);
    ASSERT_TRUE(theme.AddColorSet(QStringLiteral("RedColorSet.suc")));
    ASSERT_TRUE(theme.AddFontSet(QStringLiteral("Fonts.ini")));
    // Clear removes the starting set too, so the red set added next becomes index 0 and the
    // current one. The font file's name is forgotten although its set stays: Fonts.ini is accepted
    // a second time and the count goes from 1 to 2.
    theme.Clear();
    EXPECT_EQ(theme.GetColorSetCount(), 0);
    EXPECT_EQ(theme.GetFontSetCount(), 1);
    EXPECT_TRUE(theme.AddColorSet(QStringLiteral("RedColorSet.suc")));
    EXPECT_EQ(theme.GetColorSetCount(), 1);
    EXPECT_EQ(theme.GetCurColorSet2()->GetColorSetName(), QStringLiteral("红色"));
    EXPECT_EQ(theme.GetCurParamServices()->GetParamValue(QStringLiteral("Info"), QStringLiteral("Name")),
              QStringLiteral("红色"));
    EXPECT_TRUE(theme.AddFontSet(QStringLiteral("Fonts.ini")));
    EXPECT_EQ(theme.GetFontSetCount(), 2);
}

// The menu's theme entries name a set by its file; the theme tells which set
// came from which file, the one it starts with and sets found elsewhere too.
TEST_F(ColorSetsTest, EachSetTellsTheFileItCameFrom)
{
    QTemporaryDir other;
    const QString elsewhere = other.path() + QStringLiteral("/BlueColorSet.suc");
    writeColorSet(elsewhere, {{QStringLiteral("Info"), QStringLiteral("Name"), 8, QStringLiteral("蓝色")}});
    writeFile(appFolder + QStringLiteral("Fonts.ini"), "[Font]\ntitle=Sans,9\n");
    TColorTheme theme(appFolder);
    EXPECT_EQ(theme.GetColorSetFileName(0), QStringLiteral("BlackColorSet.suc"));
    ASSERT_TRUE(theme.AddFontSet(QStringLiteral("Fonts.ini")));
    theme.Clear();
    ASSERT_TRUE(theme.AddColorSet(QStringLiteral("RedColorSet.suc")));
    ASSERT_TRUE(theme.AddColorSet(elsewhere));
    EXPECT_EQ(theme.GetColorSetFileName(0), QStringLiteral("RedColorSet.suc"));
    EXPECT_EQ(theme.GetColorSetFileName(1), QStringLiteral("BlueColorSet.suc"));
    EXPECT_EQ(theme.GetFontSetFileName(0), QStringLiteral("Fonts.ini")) << "Clear keeps the font sets";
    // The two sets added after Clear have the indexes 0 and 1, so these are the nearest ones
    // outside.
    for (int outside : {-1, 2})
        EXPECT_EQ(theme.GetColorSetFileName(outside), QString()) << outside;
    EXPECT_EQ(theme.GetFontSetFileName(1), QString());
}

TEST_F(ColorSetsTest, SetFoundOutsideTheApplicationFolderIsLoadedFromThere)
{
    QTemporaryDir other;
    const QString file = other.path() + QStringLiteral("/BlueColorSet.suc");
    writeColorSet(file, {{QStringLiteral("Info"), QStringLiteral("Name"), 8, QStringLiteral("蓝色")}});
    TColorTheme theme(appFolder);
    ASSERT_TRUE(theme.AddColorSet(file));
    // The application folder holds no blue set, so this name can only come from the full path
    // given above.
    EXPECT_EQ(theme.GetColorSet2(1)->GetColorSetName(), QStringLiteral("蓝色"));
}

TEST_F(ColorSetsTest, BeforeChangeHandlerDecidesWhetherTheThemeChanges)
{
    TColorTheme theme(appFolder);
    ASSERT_TRUE(theme.AddColorSet(QStringLiteral("RedColorSet.suc")));
    EXPECT_FALSE(theme.GetOnSkinChanged());
    theme.SetCurColorIndex(1);
    EXPECT_EQ(theme.GetCurColorIndex(), 1) << "without a handler every change is made";

    QList<std::pair<int, int>> asked;
    bool agree = false;
    theme.SetOnSkinChanged([&](std::int32_t oldIndex, std::int32_t newIndex) {
        asked.append({oldIndex, newIndex});
        return agree;
    });
    theme.SetCurColorIndex(0);
    EXPECT_EQ(theme.GetCurColorIndex(), 1) << "a refusal keeps the current theme";
    EXPECT_EQ(theme.GetCurColorSet2()->GetColorSetName(), QStringLiteral("红色"));
    agree = true;
    theme.SetCurColorIndex(0);
    EXPECT_EQ(theme.GetCurColorIndex(), 0);
    theme.SetCurColorIndex(0);
    // Two entries, the refused switch and the accepted one. The change to 1 came before the
    // handler was set, and the last call asks for the index that is already current.
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{1, 0}, {1, 0}})) << "staying on a theme is no change";
}

// The handler may keep the message loop running while it installs a skin, and
// the install may switch the theme itself before the handler answers.
TEST_F(ColorSetsTest, BeforeChangeHandlerMaySwitchTheThemeItself)
{
    TColorTheme theme(appFolder);
    ASSERT_TRUE(theme.AddColorSet(QStringLiteral("RedColorSet.suc")));
    bool installed = false;
    // The outer call asks the handler, which switches to 1 by a call of its own; if that call asks
    // again, installed is already true and the answer is yes, which ends the recursion. The outer
    // call then gets false and must leave the index at 1, not put back 0.
    theme.SetOnSkinChanged([&](std::int32_t, std::int32_t newIndex) {
        if (installed)
            return true;
        installed = true;
        theme.SetCurColorIndex(newIndex);
        return false;
    });
    theme.SetCurColorIndex(1);
    EXPECT_EQ(theme.GetCurColorIndex(), 1);
}

TEST_F(ColorSetsTest, ReadersOnOtherThreadsSeeWholeSetsWhileTheThemeSwitches)
{
    TColorTheme theme(appFolder);
    ASSERT_TRUE(theme.AddColorSet(QStringLiteral("RedColorSet.suc")));
    std::atomic<bool> stop = false;
    std::atomic<int> wrong = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                // Both sets hold 255 here, so another value means that a reader met an empty or
                // half-switched set.
                if (theme.GetCurColorSet()->GetPriceUp() != 255)
                    ++wrong;
            }
        });
    }
    for (int round = 0; round < 200; ++round)
        theme.SetCurColorIndex(round % 2);
    // Set before the joins, because the readers loop until they see it. The joins have to come
    // before the theme and the counters leave scope, as the threads use them by reference.
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(ColorSetsTest, GlobalServiceHandsOutTheAssignedTheme)
{
    auto theme = std::make_shared<TColorTheme>(appFolder);
    palettehub::ColorThemeServices.set(theme);
    EXPECT_EQ(palettehub::ColorThemeServices->GetCurColorSet()->GetPriceUp(), 255);
    // The service is global and would otherwise hold this theme after the test's temporary folder
    // is gone.
    palettehub::ColorThemeServices.reset();
    EXPECT_FALSE(palettehub::ColorThemeServices);
}

// ---- The shipped sets ----------------------------------------------------------------

const char* const ShippedSets[] = {"BlackColorSet", "RedColorSet", "BlueColorSet"};

// Each shipped set is made from its source table; ZOR_REGENERATE_THEMES=1 rewrites them.
TEST_F(ColorSetsTest, ShippedColorSetsMatchTheirSources)
{
    const QString sources = QStringLiteral(PALETTEHUB_THEME_SOURCES "/");
    const bool regenerate = qEnvironmentVariableIsSet("ZOR_REGENERATE_THEMES");
    for (const char* set : ShippedSets) {
        SCOPED_TRACE(set);
        const QString shipped = sources + QString::fromLatin1(set) + QStringLiteral(".suc");
        // When regenerating, the shipped file itself is written, so the comparison below reads one
        // file twice and agrees. Otherwise the set is built in the temporary folder and the
        // shipped file stays untouched.
        const QString built = regenerate ? shipped : appFolder + QString::fromLatin1(set) + QStringLiteral(".suc");
        QString error;
        ASSERT_TRUE(palettehub::writeColorSetFromSource(sources + QString::fromLatin1(set) + QStringLiteral(".txt"),
                                                        built, &error))
            << error.toStdString();
        // Both files are read back and their data compared, so a source table edited without
        // rewriting its set fails here.
        EXPECT_EQ(TParamServices(built).GetData().saveToPacket(), TParamServices(shipped).GetData().saveToPacket());
    }
}

TEST_F(ColorSetsTest, ShippedColorSetsLoadWithEveryNamedColour)
{
    ThemeLogCapture log;
    TColorTheme theme;
    for (const char* set : ShippedSets)
        EXPECT_TRUE(theme.AddColorSet(QString::fromLatin1(set) + QStringLiteral(".suc"))) << set;
    ASSERT_EQ(theme.GetColorSetCount(), 4);
    // The first name stands twice: the theme starts with the black set, and BlackColorSet.suc is
    // added again behind it. That also makes four sets out of three files.
    const QString names[] = {QStringLiteral("股市经典"), QStringLiteral("股市经典"), QStringLiteral("夏日激情"),
                             QStringLiteral("金秋清凉")};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        theme.SetCurColorIndex(index);
        EXPECT_EQ(theme.GetCurColorSet2()->GetColorSetName(), names[index]);
        // The returned colours are not looked at: a name the set lacks leaves a line in the log,
        // and the log must be empty after the loop.
        for (const char* name : palettehub::NamedColors)
            theme.GetCurColorSet()->GetColor(QString::fromLatin1(name));
        EXPECT_FALSE(theme.GetCurSkinSet()->GetSkinFile(QStringLiteral("defsknfile")).endsWith(u'/'));
    }
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
    theme.SetCurColorIndex(2);
    // Index 2 is the red set. 224 fills the low byte alone, the one that holds red, so green and
    // blue are 0.
    EXPECT_EQ(theme.GetCurColorSet()->GetPriceUp(), 224);  // red
}

}  // namespace
