/*
 * Builds the tooltip that explains a stock's name prefix letter by letter from an ini file.
 * TextFor looks up each character by its position through Read, which wraps long texts, and joins
 * the results. Open has to come first, because without the file each lookup is empty.
 */
#include "ZorControl/quote/panel/detail/L1VclPreNameHints.h"

#include "classlib/IniFile.h"

#include <QStringList>

namespace ZorControl {

namespace {

// The hint text cut into lines of 12 characters.
QString wrapHint(const QString& text)
{
    constexpr int PieceLength = 12;
    QStringList pieces;
    // A text of 30 characters becomes pieces of 12, 12 and 6; the separator indents the
    // continuation lines.
    for (int i = 0; i < text.size(); i += PieceLength)
        pieces << text.mid(i, PieceLength);
    return pieces.join(QStringLiteral("\n\r    "));
}

}  // namespace

TL1VclPreNameHints::TL1VclPreNameHints() = default;

// Defined here, where IniFile is a complete type, as destroying ini_ requires.
TL1VclPreNameHints::~TL1VclPreNameHints() = default;

void TL1VclPreNameHints::Open(const QString& path)
{
    path_ = path;
    if (!ini_)
        ini_ = std::make_unique<classlib::IniFile>(path);
}

// The bare letter takes precedence over the one with the market number: for X at position 1 in
// market 2, section Pre1 is asked for X, then for X2.
QString TL1VclPreNameHints::Read(int position, int marketType, QChar letter) const
{
    if (!ini_)
        return {};
    const QString section = QStringLiteral("Pre") + QString::number(position);
    QString text = ini_->readString(section, letter, {});
    if (text.isEmpty())
        text = ini_->readString(section, letter + QString::number(marketType), {});
    if (text.isEmpty())
        return {};
    return letter + QStringLiteral(":") + wrapHint(text);
}

QString TL1VclPreNameHints::TextFor(const QString& preName, int marketType) const
{
    const bool hintMarket = marketType == 0 || marketType == 1 || marketType == 2 || marketType == 8;
    if (!hintMarket || preName == QStringLiteral("....") || preName.size() <= 3)
        return {};
    // The first character decides: with no entry for it there is no hint at all, even if later
    // ones have entries.
    const QString first = Read(1, marketType, preName[0]);
    if (first.isEmpty())
        return {};
    QString text = first;
    for (int i = 2; i <= preName.size(); ++i) {
        const QString line = Read(i, marketType, preName[i - 1]);
        // A character without an entry adds neither text nor a line break, so no blank lines
        // appear.
        if (!line.isEmpty())
            text += QStringLiteral("\r\n");
        text += line;
    }
    return QStringLiteral("证券简称说明") + QStringLiteral("\t") + text;
}

}  // namespace ZorControl
