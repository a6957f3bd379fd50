/*
 * Turns the font descriptions of an ini file into fonts. The constructor reads the file once into
 * FItems; GetFont then looks a key up there and passes its description to the registered font
 * service, or to the default one when none is registered. The default service starts from the
 * application font and overrides only what the description gives.
 */
#include "palettehub/ZorFontSet.h"

#include "classlib/TextCase.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace palettehub {
namespace {


long double amplificationOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 1.0L;
}

void applyStyleWord(QFont& font, const QString& word)
{
    // Other words are ignored, and a style is only ever switched on.
    const QString lower = word.toLower();
    if (lower == u"bold")
        font.setBold(true);
    else if (lower == u"italic")
        font.setItalic(true);
    else if (lower == u"underline")
        font.setUnderline(true);
    else if (lower == u"strikeout")
        font.setStrikeOut(true);
}

}  // namespace

// ---- TFontSet ------------------------------------------------------------------------

TFontSet::TFontSet(const QString& fileName) : FFileName(fileName)
{
    const QString path = classlib::localPath(fileName);
    if (!QFileInfo(path).isFile() || !path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return;
    const classlib::IniFile ini(path);
    const QString fontSection = QStringLiteral("Font");
    // An ini file without this entry gives 1, while the early return above leaves 0.
    FAmplification = amplificationOf(ini.readString(QStringLiteral("info"), QStringLiteral("amplification"),
                                                    QStringLiteral("1")));
    FName = ini.readString(QStringLiteral("info"), QStringLiteral("name"), QString());
    for (const QString& key : ini.keys(fontSection))
        FItems.push_back({classlib::asciiLower(key), ini.readString(fontSection, key, QString())});
}

long double TFontSet::GetAmplification()
{
    return FAmplification;
}

QString TFontSet::GetFontSetName()
{
    return FName;
}

const TGridFontSetItem* TFontSet::Find(const QString& fontKey) const
{
    const QString key = classlib::asciiLower(fontKey);
    // The first match wins. The result points into FItems and stays valid, because only the
    // constructor fills the vector.
    const auto item = std::find_if(FItems.begin(), FItems.end(), [&](const TGridFontSetItem& candidate) {
        return candidate.Key == key;
    });
    return item == FItems.end() ? nullptr : &*item;
}

std::shared_ptr<IZorFont> TFontSet::GetFont(const QString& fontKey)
{
    const TGridFontSetItem* item = Find(fontKey);
    if (!item) {
        // A missing key still gives a font, so ApplyFont can use the result without a test.
        FMissingKeys.report(classlib::asciiLower(fontKey), QStringLiteral("字体集名称未找到：") + fontKey);
        return std::make_shared<TZorFont>(QGuiApplication::font());
    }
    std::shared_ptr<IFontThemeServices> services = FontThemeServices.get();
    if (!services)
        services = DefaultFontThemeServices();
    return services->CreateFont(item->Description);
}

void TFontSet::ApplyFont(const QString& fontKey, QFont& target)
{
    GetFont(fontKey)->AssignTo(target);
}

// ---- TZorFont ------------------------------------------------------------------------

TZorFont::TZorFont(QFont font)
    : FFont(std::move(font))
{
}

QFont TZorFont::Font()
{
    return FFont;
}

void TZorFont::AssignTo(QFont& target)
{
    target = FFont;
}

void TZorFont::ApplyTo(QPainter& painter, TColor textColor)
{
    painter.setFont(FFont);
    painter.setPen(toQColor(textColor));
}

// ---- TFontThemeServices ------------------------------------------------------------------

std::shared_ptr<IZorFont> TFontThemeServices::CreateFont(const QString& description)
{
    QFont font = QGuiApplication::font();
    const QStringList parts = description.split(QLatin1Char(','));
    // The order is family, size, then style words: "Serif,10.5,bold,italic" asks for Serif at 10.5
    // points, bold and italic. value() answers an empty string past the end, so a shorter
    // description keeps the application font's family or size.
    const QString family = parts.value(0).trimmed();
    if (!family.isEmpty())
        font.setFamily(family);
    bool sizeOk = false;
    const double points = parts.value(1).trimmed().toDouble(&sizeOk);
    if (sizeOk && points > 0)
        font.setPointSizeF(points);
    for (qsizetype i = 2; i < parts.size(); ++i)
        applyStyleWord(font, parts[i].trimmed());
    return std::make_shared<TZorFont>(font);
}

std::shared_ptr<IFontThemeServices> DefaultFontThemeServices()
{
    // Made on the first call and shared afterwards; C++ lets only one thread build it.
    static const std::shared_ptr<IFontThemeServices> services = std::make_shared<TFontThemeServices>();
    return services;
}

}  // namespace palettehub
