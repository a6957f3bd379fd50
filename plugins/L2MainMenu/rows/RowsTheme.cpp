/*
 * Gathers the menu rows' colours and pictures from the current theme into one TRowsTheme, and
 * turns such a theme into the style sheet of the pop-up menus. Pictures are read one by one, each
 * with its own fallback, so a missing picture does not hold up the others. A style sheet takes
 * plain colours here, so a band or tab picture is reduced to one sampled pixel.
 */
#include "L2MainMenu/rows/RowsTheme.h"

#include "ZorControl/general/paint/Pictures.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "palettehub/ColorThemeInterface.h"

namespace L2MainMenu {

namespace {

constexpr int RowsThemePopupWidth = 130;
constexpr int RowsThemePopupItemHeight = 25;

QString RowsThemeColorName(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// The colour in the middle of a picture, which stands for the whole of a band or tab picture.
std::optional<QColor> RowsThemeFaceColor(const QImage& picture)
{
    // An empty picture has no pixel to read. Otherwise integer halves stay inside the picture: 30
    // by 43 gives the pixel (15, 21), and 1 by 1 gives (0, 0).
    if (!ZorControl::hasPicture(picture))
        return std::nullopt;
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

}  // namespace

TRowsTheme ReadRowsTheme(palettehub::IColorSet& colors, palettehub::IImageSet2& images, const QString& productNo,
                         const TRowsTheme& previous)
{
    const auto color = [&colors](const char* key) { return TColor(colors.GetColor(QString::fromLatin1(key))); };
    // The picture passed in as read is also the fallback: whatever AssignImage leaves in it is
    // returned. Each read has its own guard, so the reads after it do not depend on its outcome.
    const auto picture = [&images](const QString& key, QImage read) {
        ZorPlugInterface::RunGuarded(QStringLiteral("L2MainMenu"), QStringLiteral("L2MainMenuForm"),
                                     QStringLiteral("ReloadColorTheme"), [&] { images.AssignImage(key, read); });
        return read;
    };
    const auto kept = [&picture](const char* key, const QImage& current) {
        return picture(QString::fromLatin1(key), current);
    };
    const auto cleared = [&picture](const char* key) { return picture(QString::fromLatin1(key), QImage()); };

    // A separate object is filled, so the caller may pass its own theme as previous and assign the
    // result back to it.
    TRowsTheme theme;
    theme.firstSelectedFont = color("Level1MenuFontHClor");
    theme.firstFont = color("Level1MenuFontClor");
    theme.secondFont = color("Level2MenuFontClor");
    theme.secondHotFont = color("Level2MenuFontHClor");
    theme.firstBackground = kept("Level1BkImg", previous.firstBackground);
    theme.firstSelected = kept("Level1SelBtnImg", previous.firstSelected);
    theme.firstHot = cleared("Level1TabMenuHot");
    theme.secondHot = cleared("Level2TabMenuHot");
    theme.thirdHot = cleared("LevelAdTabMenuBg");
    theme.secondBackground = kept("Level2BkImg", previous.secondBackground);
    theme.secondSelected = kept("Level2SelBtnImg", previous.secondSelected);
    theme.secondUnselected = kept("Level2NoSelBtnImg", previous.secondUnselected);
    theme.secondLastMouse = kept("Level2MouseMoveBtnImg", previous.secondLastMouse);
    theme.dropMarker = kept("Level2DropLogo", previous.dropMarker);
    theme.separator = kept("Level2BtnSpaceImg", previous.separator);
    // The product number is appended as it is: "7" gives the key "ZorLogoImg7".
    theme.logo = picture(QStringLiteral("ZorLogoImg") + productNo, previous.logo);
    return theme;
}

QString PopupStyleSheet(const TRowsTheme& theme)
{
    QString menu = QStringLiteral("min-width: %1px; color: %2;")
                       .arg(RowsThemePopupWidth)
                       .arg(RowsThemeColorName(ZorControl::colorOf(theme.secondFont)));
    // Without a picture no background colour is written, and the menu keeps the one it would have
    // anyway.
    if (const auto face = RowsThemeFaceColor(theme.secondBackground))
        menu += QStringLiteral(" background-color: %1;").arg(RowsThemeColorName(*face));
    QString selected = QStringLiteral("color: %1;").arg(RowsThemeColorName(ZorControl::colorOf(theme.secondHotFont)));
    if (const auto face = RowsThemeFaceColor(theme.secondLastMouse))
        selected += QStringLiteral(" background-color: %1;").arg(RowsThemeColorName(*face));
    // The arguments fill %1, %2 and %3 in turn. This works because the inserted parts hold no
    // percent sign of their own.
    return QStringLiteral("QMenu { %1 } QMenu::item { height: %2px; padding: 0px 20px; } QMenu::item:selected { %3 }")
        .arg(menu)
        .arg(RowsThemePopupItemHeight)
        .arg(selected);
}

}  // namespace L2MainMenu
