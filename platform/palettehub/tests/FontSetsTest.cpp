/*
 * Writes small ini files into a temporary folder and checks how TFontSet turns their entries into
 * fonts, and how TColorTheme lists such sets and hands them out by index. Most tests share the
 * text in SetText and ask for its keys in varying letter case. A missing key shows up in the theme
 * log, which ThemeLogCapture collects. One test replaces the global FontThemeServices and resets
 * it before checking its result. The last test loads the shipped set by name and asks it for each
 * role.
 */
#include "TestFiles.h"
#include "ThemeLogCapture.h"

#include "palettehub/ColorThemeEx.h"
#include "palettehub/ZorFontSet.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::writeFile;

using palettehub::TColorTheme;
using palettehub::TFontSet;

namespace {

// A font entry is family, size and then styles. The title key appears twice in different letter
// case, so a look-up that ignores case has two candidates, and "plain" leaves family and size
// empty to show what fills them in.
const QByteArray SetText = "[info]\nname=Test set\namplification=1.5\n\n[Font]\n"
                           "Title=Noto Sans CJK SC,12,bold,italic\n"
                           "content=Noto Serif CJK SC,9\n"
                           "plain=,,underline\n"
                           "title=Second,20\n";

class FontSetsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder to write to.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const QString& name, const QByteArray& text) const
    {
        const QString path = dir.path() + u'/' + name;
        writeFile(path, text);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(FontSetsTest, KeysAreFoundInAnyLetterCase)
{
    TFontSet fontSet(write(QStringLiteral("set.ini"), SetText));
    EXPECT_EQ(fontSet.GetFontSetName(), QStringLiteral("Test set"));
    EXPECT_EQ(fontSet.GetAmplification(), 1.5L);
    for (const char* key : {"title", "TITLE", "Title"}) {
        SCOPED_TRACE(key);
        const QFont font = fontSet.GetFont(QString::fromLatin1(key))->Font();
        EXPECT_EQ(font.family(), QStringLiteral("Noto Sans CJK SC"));  // the first of two equal keys
        EXPECT_EQ(font.pointSizeF(), 12.0);
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
    }
}

TEST_F(FontSetsTest, DescriptionsBuildOnTheApplicationFont)
{
    TFontSet fontSet(write(QStringLiteral("set.ini"), SetText));
    QFont target;
    fontSet.ApplyFont(QStringLiteral("Content"), target);
    EXPECT_EQ(target.family(), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(target.pointSizeF(), 9.0);
    EXPECT_FALSE(target.bold());

    // The description ",,underline" has two empty fields, so family and size come from the
    // application font and the underline is added on top.
    const QFont plain = fontSet.GetFont(QStringLiteral("plain"))->Font();
    EXPECT_EQ(plain.family(), QGuiApplication::font().family());
    EXPECT_EQ(plain.pointSizeF(), QGuiApplication::font().pointSizeF());
    EXPECT_TRUE(plain.underline());
}

TEST_F(FontSetsTest, FontAppliesItselfToAPainter)
{
    TFontSet fontSet(write(QStringLiteral("set.ini"), SetText));
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    // The colour has red in its lowest byte: 0x000000FF gives a pen of (255, 0, 0), not blue.
    fontSet.GetFont(QStringLiteral("title"))->ApplyTo(painter, 0x000000FF);
    EXPECT_EQ(painter.pen().color(), QColor(255, 0, 0));
    EXPECT_TRUE(painter.font().bold());
}

TEST_F(FontSetsTest, MissingKeyIsReportedOnceAndGivesTheApplicationFont)
{
    ThemeLogCapture log;
    TFontSet fontSet(write(QStringLiteral("set.ini"), SetText));
    EXPECT_EQ(fontSet.GetFont(QStringLiteral("MenuTree"))->Font(), QGuiApplication::font());
    // Starts with a font unlike the application's, so the fallback has to overwrite the target
    // rather than leave it alone.
    QFont target(QStringLiteral("Other"), 30);
    fontSet.ApplyFont(QStringLiteral("menutree"), target);
    EXPECT_EQ(target, QGuiApplication::font());
    // Two requests for the same key in different letter case give one log line, with the spelling
    // of the first request.
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("字体集名称未找到：MenuTree")});
}

TEST_F(FontSetsTest, OnlyIniFilesAreRead)
{
    struct Case {
        const char* name;
        bool read;
    };
    // The extension decides in either letter case. The last name is a bare "ini" without a dot,
    // which does not count as an extension.
    const Case cases[] = {{"upper.INI", true}, {"lower.ini", true}, {"other.txt", false}, {"ini", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFontSet fontSet(write(QString::fromLatin1(c.name), SetText));
        EXPECT_EQ(fontSet.GetFontSetName().isEmpty(), !c.read);
        // Zero marks a set that was not read. A file that was read but has no usable number gives
        // 1.0 instead, as the next test shows.
        EXPECT_EQ(fontSet.GetAmplification(), c.read ? 1.5L : 0.0L);
    }
    TFontSet missing(dir.path() + QStringLiteral("/missing.ini"));
    EXPECT_EQ(missing.GetAmplification(), 0.0L);
}

TEST_F(FontSetsTest, AmplificationThatIsNoNumberIsOne)
{
    struct Case {
        const char* text;
        long double expected;
    };
    const Case cases[] = {
        {"[info]\namplification=big\n", 1.0L},
        {"[info]\nname=x\n", 1.0L},
        {"[info]\namplification=0.8\n", 0.8L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TFontSet fontSet(write(QStringLiteral("a.ini"), c.text));
        // 0.8 has no exact binary form, so the long double values are compared as doubles with a
        // small tolerance.
        EXPECT_DOUBLE_EQ(static_cast<double>(fontSet.GetAmplification()), static_cast<double>(c.expected));
    }
}

// A font service of the host's own replaces the built-in descriptions.
class FixedFontThemeServices : public palettehub::IFontThemeServices {
public:
    std::shared_ptr<palettehub::IZorFont> CreateFont(const QString& description) override
    {
        // Keeps the family and appends a mark no installed font would carry: "Noto Serif CJK SC,9"
        // becomes "Noto Serif CJK SC!".
        return std::make_shared<palettehub::TZorFont>(QFont(description.section(u',', 0, 0) + QStringLiteral("!")));
    }
};

TEST_F(FontSetsTest, FontsAreMadeByTheFontThemeService)
{
    TFontSet fontSet(write(QStringLiteral("set.ini"), SetText));
    // Installed after the set was built, so the service must be looked up when a font is
    // requested.
    palettehub::FontThemeServices.set(std::make_shared<FixedFontThemeServices>());
    const QString family = fontSet.GetFont(QStringLiteral("content"))->Font().family();
    palettehub::FontThemeServices.reset();
    EXPECT_EQ(family, QStringLiteral("Noto Serif CJK SC!"));
}

TEST_F(FontSetsTest, ThemeHandsOutFontSetsByIndex)
{
    write(QStringLiteral("First.ini"), "[info]\nname=first\n");
    write(QStringLiteral("Second.ini"), "[info]\nname=second\n");
    TColorTheme theme(dir.path() + u'/');
    EXPECT_EQ(theme.GetFontSetCount(), 0);
    EXPECT_TRUE(theme.AddFontSet(QStringLiteral("First.ini")));
    EXPECT_TRUE(theme.AddFontSet(QStringLiteral("Second.ini")));
    // A listed file in other letter case and a file that does not exist are both refused, so the
    // count stays at two.
    EXPECT_FALSE(theme.AddFontSet(QStringLiteral("second.INI")));
    EXPECT_FALSE(theme.AddFontSet(QStringLiteral("Third.ini")));
    EXPECT_EQ(theme.GetFontSetCount(), 2);
    // 5 lies past the two sets; the index is kept as given, and asking for a set by its own index
    // does not depend on it.
    for (int current : {0, 1, 5}) {
        SCOPED_TRACE(current);
        theme.SetCurFontIndex(current);
        EXPECT_EQ(theme.GetCurFontIndex(), current);
        EXPECT_EQ(theme.GetFontSet(1)->GetFontSetName(), QStringLiteral("second"));
    }
    theme.SetCurFontIndex(0);
    EXPECT_EQ(theme.GetCurFontSet()->GetFontSetName(), QStringLiteral("first"));
}

TEST_F(FontSetsTest, ShippedFontSetHasEveryRole)
{
    ThemeLogCapture log;
    TColorTheme theme;
    ASSERT_TRUE(theme.AddFontSet(QStringLiteral("DefaultFontSet.ini")));
    const std::shared_ptr<palettehub::IFontSet> fontSet = theme.GetCurFontSet();
    EXPECT_EQ(fontSet->GetFontSetName(), QStringLiteral("默认字体"));
    EXPECT_EQ(fontSet->GetAmplification(), 1.0L);
    // The fonts themselves are ignored; a role the set lacks would leave a line in the log.
    for (const char* role : palettehub::NamedFonts)
        fontSet->GetFont(QString::fromLatin1(role));
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

}  // namespace
