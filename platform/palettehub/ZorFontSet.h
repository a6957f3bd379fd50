#pragma once

#include "palettehub_export.h"

#include "palettehub/ColorThemeInterface.h"
#include "palettehub/MissingKeyLog.h"

#include <QFont>
#include <QString>

#include <vector>

namespace palettehub {

struct TGridFontSetItem {
    QString Key;  // in ASCII lower case
    QString Description;
};
using TGridFontSetItems = std::vector<TGridFontSetItem>;

// A font set read from an ini file: [info] name and amplification, and in
// [Font] one description per font key. Read once, never changed.
class PALETTEHUB_EXPORT TFontSet : public IFontSet {
public:
    // A missing file or one whose name does not end in ".ini" gives an empty
    // set with amplification 0.
    explicit TFontSet(const QString& fileName);

    long double GetAmplification() override;
    QString GetFontSetName() override;
    // The file the set was read from, as it was given.
    const QString& FileName() const { return FFileName; }
    // The key is reported once in the theme log when the set lacks it.
    std::shared_ptr<IZorFont> GetFont(const QString& fontKey) override;
    void ApplyFont(const QString& fontKey, QFont& target) override;

private:
    const TGridFontSetItem* Find(const QString& fontKey) const;

    long double FAmplification = 0;
    QString FFileName;
    QString FName;
    TGridFontSetItems FItems;
    MissingKeyLog FMissingKeys;
};

class PALETTEHUB_EXPORT TZorFont : public IZorFont {
public:
    explicit TZorFont(QFont font);
    QFont Font() override;
    void AssignTo(QFont& target) override;
    void ApplyTo(QPainter& painter, TColor textColor) override;

private:
    const QFont FFont;
};

// The font descriptions of IFontThemeServices, over the application font.
class PALETTEHUB_EXPORT TFontThemeServices : public IFontThemeServices {
public:
    std::shared_ptr<IZorFont> CreateFont(const QString& description) override;
};

}  // namespace palettehub
