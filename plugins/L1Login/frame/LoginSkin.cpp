/*
 * Finds skin pictures and theme colours by name and puts them on the login frame's widgets.
 * Pictures go through SkinFile, with an optional fallback name, and colours through ThemeColor
 * into the widget's palette. Whatever cannot be found or read leaves the widget as it was, so
 * callers need not check. The product number decides which top picture is used.
 */
#include "L1Login/frame/LoginSkin.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/Folders.h"
#include "palettehub/ColorThemeInterface.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace L1Login {
namespace {

constexpr std::array ProductsWithTopPicture{3, 7, 8, 32, 35, 36, 50};

// The first of file and fallback that exists.
std::optional<QString> skinFileOf(const QString& file, const QString& fallback)
{
    // The fallback stands in for a missing file only, not for one that exists but cannot be read.
    if (auto found = SkinFile(file))
        return found;
    return fallback.isEmpty() ? std::nullopt : SkinFile(fallback);
}

void setColour(QWidget& control, QPalette::ColorRole role, const QString& colourName)
{
    const std::optional<QColor> colour = ThemeColor(colourName);
    if (!colour)
        return;
    // Changes one role in a copy of the palette, so the widget's other colours stay.
    QPalette palette = control.palette();
    palette.setColor(role, *colour);
    control.setPalette(palette);
}

}  // namespace

std::optional<QString> SkinFile(const QString& fileName)
{
    return ZorShare100::FindProgramFile(QStringLiteral("Skin/") + fileName);
}

void LoadSkinPicture(QLabel& image, const QString& file, const QString& fallback)
{
    const auto found = skinFileOf(file, fallback);
    if (!found)
        return;
    const QPixmap picture(*found);
    if (!picture.isNull())
        image.setPixmap(picture);
}

void LoadSkinImage(QImage& image, const QString& file, const QString& fallback)
{
    const auto found = skinFileOf(file, fallback);
    if (!found)
        return;
    const QImage picture(*found);
    // The conversion drops any transparency.
    if (!picture.isNull())
        image = picture.convertToFormat(QImage::Format_RGB888);
}

TTopPicture TopPicture(int productNo)
{
    const QString common = QStringLiteral("LoginTop.jpg");
    // Product 7 gives "LoginTop_7.jpg" with "LoginTop.jpg" as fallback; product 2 is not listed
    // and gives the common picture alone.
    if (std::ranges::find(ProductsWithTopPicture, productNo) == ProductsWithTopPicture.end())
        return {common, {}};
    return {QStringLiteral("LoginTop_%1.jpg").arg(productNo), common};
}

int UserProductNo(int def)
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return def;
    bool number = false;
    const int productNo = params->GetParamValue(QStringLiteral("主系统"), QStringLiteral("产品号")).toInt(&number);
    // A value that is not a number counts like a missing service: the caller's default is
    // returned.
    return number ? productNo : def;
}

std::optional<QColor> ThemeColor(const QString& name)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colours = theme ? theme->GetCurColorSet() : nullptr;
    if (!colours)
        return std::nullopt;
    return palettehub::toQColor(colours->GetColor(name));
}

void SetTextColour(QWidget& control, const QString& colourName)
{
    // A label draws its text in WindowText, while an edit uses Text on Base, hence the separate
    // function for edits.
    setColour(control, QPalette::WindowText, colourName);
}

void SetEditColours(QLineEdit& edit, const QString& backgroundName, const QString& textName)
{
    setColour(edit, QPalette::Base, backgroundName);
    setColour(edit, QPalette::Text, textName);
}

}  // namespace L1Login
