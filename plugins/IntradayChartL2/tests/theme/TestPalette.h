#pragma once

// A theme whose every key has a colour of its own, made from the key's spelling,
// so that a test can tell which key, and which colour set, a colour came from.
#include "ThemeFakes.h"

#include "ZorControl/general/paint/Colors.h"
#include "palettehub/ColorThemeInterface.h"

#include <QHash>
#include <QImage>

#include <memory>

namespace testpalette {

// The keyed colour set's colour of key.
inline palettehub::TColor Named(const QString& key) { return palettehub::TColor(qHash(key) & 0x7FFFFF); }
// The colour set's colour of key.
inline palettehub::TColor Set1(const QString& key) { return Named(key) | 0x800000; }

// The same as the controls' colours, for keys written as C strings.
inline ZorControl::TColor NamedColor(const char* key) { return ZorControl::TColor(Named(QString::fromLatin1(key))); }
inline ZorControl::TColor Set1Color(const char* key) { return ZorControl::TColor(Set1(QString::fromLatin1(key))); }

class ColorSet : public palettehub::IColorSet {
public:
    palettehub::TColor GetColor(const QString& name) override { return Set1(name); }
};

class ColorSet2 : public palettehub::IColorSet2 {
public:
    QString GetColorSetName() override { return QStringLiteral("Test"); }
    palettehub::TColor GetColor(const QString& name) override { return Named(name); }
};

// Pictures of 4 by 4 pixels, each in the colour of its key; picture lists of
// five such pictures.
class ImageSet : public themefakes::FakeImageSet {
public:
    static QImage Picture(const QString& key, int index = 0)
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(QColor::fromRgb(QRgb(Named(key)) + QRgb(index)));
        return picture;
    }
    void AssignImage(const QString& name, QImage& target) override { target = Picture(name); }
    void AddToImageList(const QString& name, QList<QPixmap>& list, QSize) override
    {
        for (int index = 0; index < 15; ++index)
            list << QPixmap::fromImage(Picture(name, index));
    }
};

class Theme : public themefakes::FakeTheme {
public:
    Theme()
    {
        colors = nullptr;
        images = nullptr;
    }
    std::shared_ptr<palettehub::IColorSet> GetCurColorSet() override { return set1; }
    std::shared_ptr<palettehub::IColorSet2> GetCurColorSet2() override { return set2; }
    std::shared_ptr<palettehub::IImageSet2> GetCurImageSet() override { return pictures; }

    std::shared_ptr<ColorSet> set1 = std::make_shared<ColorSet>();
    std::shared_ptr<ColorSet2> set2 = std::make_shared<ColorSet2>();
    std::shared_ptr<ImageSet> pictures = std::make_shared<ImageSet>();
};

// Makes the test theme the current one for a test's life.
class Current {
public:
    Current() { palettehub::ColorThemeServices.set(theme); }
    ~Current() { palettehub::ColorThemeServices.reset(); }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

    std::shared_ptr<Theme> theme = std::make_shared<Theme>();
};

}  // namespace testpalette
