#pragma once

// The font tests measure text with: loaded from the CJK font file the project's
// install script installs, never whatever fontconfig picks on the machine, so
// that another font package cannot change a result.

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace testsupport {

inline constexpr char TestFontFile[] = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The simplified-Chinese family of the file; empty when the file cannot be loaded.
inline QString TestFontFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(TestFontFile));
        const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
        for (const QString& name : families)
            if (name.endsWith(QStringLiteral(" SC")))
                return name;
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}

inline QFont TestFont(int pixelSize)
{
    QFont font(TestFontFamily());
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace testsupport
