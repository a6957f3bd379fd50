#pragma once

// A theme whose pictures each key colours, and a host that hands out the
// main window's caption buttons, for the menu rows' tests and benchmarks.
#include "L2MainMenu/rows/CaptionButtons.h"

#include "ServiceFakes.h"
#include "ThemeFakes.h"

#include <QImage>

namespace rowsfixture {

using L2MainMenu::TCaptionButtonDef;

// An image set whose pictures are plain, each key in a colour of its own.
class PictureSet : public themefakes::FakeImageSet {
public:
    void AssignImage(const QString& name, QImage& target) override
    {
        if (!sizes.contains(name))
            return;
        QImage picture(sizes.value(name), QImage::Format_RGB32);
        picture.fill(colorOf(name));
        target = picture;
    }
    static QColor colorOf(const QString& key)
    {
        const size_t hash = qHash(key);
        return QColor(int(hash & 0x7F) + 64, int((hash >> 8) & 0x7F) + 64, int((hash >> 16) & 0x7F) + 64);
    }
};

// A theme with every key of the rows: pictures of 12 x 10 (the logo of
// product 7 of 60 x 20) and colours, each apart from the others.
inline std::shared_ptr<themefakes::FakeTheme> RowsTheme()
{
    auto theme = std::make_shared<themefakes::FakeTheme>();
    auto pictures = std::make_shared<PictureSet>();
    for (const char* key : {"Level1BkImg", "Level1SelBtnImg", "Level1TabMenuHot", "Level2TabMenuHot",
                            "LevelAdTabMenuBg", "Level2BkImg", "Level2SelBtnImg", "Level2NoSelBtnImg",
                            "Level2MouseMoveBtnImg", "Level2DropLogo", "Level2BtnSpaceImg"})
        pictures->sizes.insert(QString::fromLatin1(key), QSize(12, 10));
    pictures->sizes.insert(QStringLiteral("ZorLogoImg7"), QSize(60, 20));
    theme->images = pictures;
    int shade = 0x101010;
    for (const char* key : {"Level1MenuFontHClor", "Level1MenuFontClor", "Level2MenuFontClor", "Level2MenuFontHClor"})
        theme->colors->colors.insert(QString::fromLatin1(key), shade += 0x010203);
    return theme;
}

class CaptionHost : public servicefakes::NullPlugSystemInfo {
public:
    std::vector<TCaptionButtonDef> GetCaptionButtons() override { return buttons; }

    std::vector<TCaptionButtonDef> buttons;
};

// A strip of 4 frames, each 10 x 8, frame n (from 0) in colour darkened by 20 n percent.
inline QImage CaptionStrip(QColor colour)
{
    QImage strip(40, 8, QImage::Format_RGB32);
    for (int frame = 0; frame < 4; ++frame)
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 8; ++y)
                strip.setPixelColor(frame * 10 + x, y, colour.darker(100 + 20 * frame));
    return strip;
}

inline TCaptionButtonDef CaptionButton(int kind, int x, QColor colour)
{
    TCaptionButtonDef def;
    def.strip = CaptionStrip(colour);
    def.frameCount = 4;
    def.kind = kind;
    def.anchor = TCaptionButtonDef::fromRight;
    def.x = x;
    def.y = 2;
    return def;
}

// The host's set: close (red), maximise (green), minimise (blue), restore (yellow), anchored right.
inline std::vector<TCaptionButtonDef> HostCaptionButtons()
{
    return {CaptionButton(TCaptionButtonDef::kClose, 12, Qt::red),
            CaptionButton(TCaptionButtonDef::kMaximizeRestore, 24, Qt::green),
            CaptionButton(TCaptionButtonDef::kMinimize, 36, Qt::blue),
            CaptionButton(TCaptionButtonDef::kMaximizeRestore, 24, Qt::yellow)};
}

}  // namespace rowsfixture
