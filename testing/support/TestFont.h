#pragma once

// The one font the tests draw and measure text with: a file the project
// installs (the CJK font the build needs), added to Qt's font database, so
// that a result never follows whatever font fontconfig picks on the machine.

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace testsupport {

// Text widths follow the glyph hinting, which fontconfig's rules choose for a
// font that states no preference (full hinting without them, slight with the
// usual system rules): the test font states its own, the one those rules give.
inline constexpr QFont::HintingPreference testFontHinting = QFont::PreferVerticalHinting;

// The family of the installed font file the tests measure with.
inline const QString& testFontFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(ZOR_TEST_FONT_FILE));
        const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            throw std::runtime_error("Cannot load the test font " ZOR_TEST_FONT_FILE);
        // The file holds a face for each region; the simplified-Chinese one.
        for (const QString& name : families)
            if (name.endsWith(QStringLiteral(" SC")))
                return name;
        return families.front();
    }();
    return family;
}

// Makes the test font what every family the code or the tests name resolves
// to, and the application's default: the Windows families of the design and
// the generic names are installed nowhere, so fontconfig would otherwise pick
// a stand-in of its own.
inline void useTestFont()
{
    const QString& family = testFontFamily();
    for (const char* named : {"宋体", "黑体", "System", "Fixedsys", "Arial", "Arial Black", "Tahoma", "Verdana",
                              "Times New Roman", "Sans", "Sans Serif", "sans-serif", "serif", "monospace",
                              "Monospace"})
        QFont::insertSubstitution(QString::fromUtf8(named), family);
    QFont font(family);
    font.setHintingPreference(testFontHinting);
    QGuiApplication::setFont(font);
}

// Makes the test font the one a test program draws with, once the
// application exists: a program whose tests measure text registers it with
//   testing::AddGlobalTestEnvironment(new testsupport::TestFontEnvironment)
class TestFontEnvironment : public testing::Environment {
public:
    void SetUp() override { useTestFont(); }
};

// A font of the test font's family at a pixel size.
inline QFont testFont(int pixelSize)
{
    QFont font(testFontFamily());
    font.setPixelSize(pixelSize);
    font.setHintingPreference(testFontHinting);
    return font;
}

}  // namespace testsupport
