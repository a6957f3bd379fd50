#pragma once

// The rows under a theme whose colours and pictures each key names, a product
// number, and a host that hands out caption buttons.
#include "RowsFixture.h"
#include "ServiceFakes.h"

#include "palettehub/ParamServices.h"

#include <QTemporaryDir>

namespace rowsfixture {

inline const QStringList ThemedRowsPictureKeys{
    QStringLiteral("Level1BkImg"),       QStringLiteral("Level1SelBtnImg"),   QStringLiteral("Level1TabMenuHot"),
    QStringLiteral("Level2TabMenuHot"),  QStringLiteral("LevelAdTabMenuBg"),  QStringLiteral("Level2BkImg"),
    QStringLiteral("Level2SelBtnImg"),   QStringLiteral("Level2NoSelBtnImg"), QStringLiteral("Level2MouseMoveBtnImg"),
    QStringLiteral("Level2DropLogo"),    QStringLiteral("Level2BtnSpaceImg"), QStringLiteral("ZorLogoImg7")};
inline const QStringList ThemedRowsColorKeys{QStringLiteral("Level1MenuFontHClor"), QStringLiteral("Level1MenuFontClor"),
                                              QStringLiteral("Level2MenuFontClor"), QStringLiteral("Level2MenuFontHClor")};

class CaptionHost : public servicefakes::NullPlugSystemInfo {
public:
    std::vector<TCaptionButtonDef> GetCaptionButtons() override { return buttons; }

    std::vector<TCaptionButtonDef> buttons;
};

// A plain strip of 4 frames, each 10 x 8, frame n in shade n of colour.
inline QImage ThemedRowsStrip(QColor colour)
{
    QImage strip(40, 8, QImage::Format_RGB32);
    for (int frame = 0; frame < 4; ++frame)
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 8; ++y)
                strip.setPixelColor(frame * 10 + x, y, colour.darker(100 + 20 * frame));
    return strip;
}

inline TCaptionButtonDef ThemedRowsButton(int kind, int x, QColor colour)
{
    TCaptionButtonDef def;
    def.strip = ThemedRowsStrip(colour);
    def.frameCount = 4;
    def.kind = kind;
    def.anchor = TCaptionButtonDef::fromRight;
    def.x = x;
    def.y = 2;
    return def;
}

class ThemedRows : public MenuRows {
protected:
    ThemedRows()
    {
        palettehub::ColorThemeServices.set(theme_);
        theme_->images = pictures_;
        int shade = 0x101010;
        for (const QString& key : ThemedRowsColorKeys)
            theme_->colors->colors.insert(key, shade += 0x010203);
        for (const QString& key : ThemedRowsPictureKeys)
            pictures_->sizes.insert(key, QSize(12, 10));
        pictures_->sizes.insert(QStringLiteral("ZorLogoImg7"), QSize(60, 20));
        params_->SetParamValue(QStringLiteral("主系统"), QStringLiteral("产品号"), QStringLiteral("7"), false);
        host_->buttons = {ThemedRowsButton(TCaptionButtonDef::kClose, 12, Qt::red),
                          ThemedRowsButton(TCaptionButtonDef::kMaximizeRestore, 24, Qt::green),
                          ThemedRowsButton(TCaptionButtonDef::kMinimize, 36, Qt::blue),
                          ThemedRowsButton(TCaptionButtonDef::kMaximizeRestore, 24, Qt::yellow)};
    }
    ~ThemedRows() override { palettehub::ColorThemeServices.reset(); }

    static QColor pictureColor(const char* key) { return PictureSet::colorOf(QString::fromLatin1(key)); }
    TColor colour(const char* key) const { return TColor(theme_->colors->colors.value(QString::fromLatin1(key))); }

    std::shared_ptr<themefakes::FakeTheme> theme_ = std::make_shared<themefakes::FakeTheme>();
    std::shared_ptr<PictureSet> pictures_ = std::make_shared<PictureSet>();
    QTemporaryDir folder_;
    std::shared_ptr<palettehub::TParamServices> params_ =
        std::make_shared<palettehub::TParamServices>(folder_.filePath(QStringLiteral("Product.Suc4")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> assignedParams_{ZorPlugInterface::ParamServices, params_};
    std::shared_ptr<CaptionHost> host_ = std::make_shared<CaptionHost>();
    servicefakes::Assigned<ZorPlugInterface::IPlugSystemInfo> assignedHost_{ZorPlugInterface::PlugSystemInfo, host_};
};

}  // namespace rowsfixture
