/*
 * Chooses the number patterns for a security's prices and earnings per share, and turns numbers
 * into text with them. TNumberFormats is a table by market type, with market type 0 split over
 * three indexes; it starts from built-in defaults and is overlaid from the PcAccuracy settings.
 * GetFormat looks a code up in one shared table. TNumberTexts and BigNumberText do the formatting,
 * the latter also scaling large values to 万 or 亿.
 */
#include "SectorQuotes/rows/NumberFormats.h"

#include "SectorQuotes/rows/detail/NumberTexts.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/PriceAccuracy.h"
#include "classlib/DelphiFormat.h"
#include "classlib/IniFile.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace SectorQuotes {

namespace {

using namespace ZorShare100;

// Indexes up to 8 take the SZ earnings format and those from 10 the SH one; index 9 belongs to
// neither range and keeps its default.
constexpr int ShenzhenLastIndex = 8;
constexpr int ShanghaiFirstIndex = 10;
constexpr int EPSDefaultDecimals = 3;

const TFormatParameter& DefaultFormats()
{
    static const TFormatParameter formats{TwoDecimalsFormat, ThreeDecimalsFormat};
    return formats;
}

// Market types 30 and 33 always show three decimals.
const TFormatParameter& ThreeDecimalFormats()
{
    static const TFormatParameter formats{ThreeDecimalsFormat, ThreeDecimalsFormat};
    return formats;
}

// Anything but 2 gives three decimals, so a configured 0 or 4 does as well.
const QString& FormatOfDecimals(int decimals) { return decimals == 2 ? TwoDecimalsFormat : ThreeDecimalsFormat; }

// The PcAccuracy setting a table index follows; none for index 9.
std::optional<TPcAccuracyKind> KindOfIndex(int index)
{
    // The negative indexes are not market types: they hold the ETF and GEM shares that market type
    // 0 also covers, so that each can have its own decimals.
    if (index == -2)
        return pakSzETF;
    if (index == -1)
        return pakSzGEM;
    return PcAccuracyKindOf(index, 0);
}

int IndexOfShenzhenShare(int codeNum)
{
    // A code for which no kind is found counts as an A share and gets index 0.
    switch (PcAccuracyKindOf(0, codeNum).value_or(pakSzAStock)) {
    case pakSzETF: return -2;
    case pakSzGEM: return -1;
    default: return 0;
    }
}

QString ShortestText(float value)
{
    // Without a precision, to_chars writes the fewest digits that read back as the same float:
    // 12.3F gives 12.3. The buffer has ample room for that.
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    return QString::fromLatin1(text, end - text);
}

}  // namespace

TNumberFormats::TNumberFormats()
{
    // The lowest index is negative, so each access subtracts FirstIndex to get an array position.
    for (int index = FirstIndex; index <= LastIndex; ++index)
        cFmtParam[index - FirstIndex] = DefaultFormats();
    // B shares, funds and warrants of both exchanges.
    for (const int index : {1, 2, 8, 11, 12, 18})
        cFmtParam[index - FirstIndex].FFormat = ThreeDecimalsFormat;
}

// The delegated constructor fills the whole table first, so when the file cannot be read the early
// return leaves usable defaults.
TNumberFormats::TNumberFormats(const QString& iniPath) : TNumberFormats()
{
    const std::optional<TPcAccuracySettings> settings = ReadPcAccuracyFile(iniPath);
    if (!settings)
        return;
    for (int index = FirstIndex; index <= LastIndex; ++index) {
        if (const auto kind = KindOfIndex(index))
            cFmtParam[index - FirstIndex].FFormat = FormatOfDecimals((*settings)[*kind]);
    }
    const classlib::IniFile ini(iniPath);
    const auto epsFormat = [&ini](const QString& section) -> const QString& {
        return FormatOfDecimals(ini.readInteger(section, QStringLiteral("EPS"), EPSDefaultDecimals));
    };
    const QString& shenzhenEPS = epsFormat(QStringLiteral("SZ"));
    const QString& shanghaiEPS = epsFormat(QStringLiteral("SH"));
    for (int index = FirstIndex; index <= ShenzhenLastIndex; ++index)
        cFmtParam[index - FirstIndex].FEPSFormat = shenzhenEPS;
    for (int index = ShanghaiFirstIndex; index <= LastIndex; ++index)
        cFmtParam[index - FirstIndex].FEPSFormat = shanghaiEPS;
}

// Only market type 0 needs the code number, to pick among its three indexes. Types outside the
// table, including the -1 used when there is no code service, get the defaults.
const TFormatParameter& TNumberFormats::FormatsOf(int codeNum, int marketType) const
{
    if (marketType == 30 || marketType == 33)
        return ThreeDecimalFormats();
    if (marketType == 0)
        return Parameter(IndexOfShenzhenShare(codeNum));
    if (marketType > 0 && marketType <= LastIndex)
        return Parameter(marketType);
    return DefaultFormats();
}

namespace {

QString ConfiguredIniPath()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkConfigPath() + QStringLiteral("PcAccuracy.ini") : QString();
}

const TFormatParameter& FormatsOfCode(int codeNum)
{
    // Built on the first lookup and kept for the life of the process, so later edits to the
    // settings file have no effect until a restart. The market type is asked for on each call.
    static const TNumberFormats formats(ConfiguredIniPath());
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return formats.FormatsOf(codeNum, codes ? codes->GetMarketType(codeNum) : -1);
}

}  // namespace

void GetFormat(int ACodeNum, QString& AFormat, QString& AEPSFormat)
{
    const TFormatParameter& formats = FormatsOfCode(ACodeNum);
    AFormat = formats.FFormat;
    AEPSFormat = formats.FEPSFormat;
}

void GetFormat(int ACodeNum, QString& AFormat) { AFormat = FormatsOfCode(ACodeNum).FFormat; }

QString TNumberTexts::operator()(const QString& pattern, double value)
{
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&pattern](const TEntry& e) { return e.pattern == pattern; });
    if (entry == entries_.end()) {
        // A pattern that TPaddedFormat does not accept is stored with an empty formatter, so the
        // test runs once per pattern and later calls go straight to formatFloat.
        std::optional<QuoteStore::TPaddedFormat> padded;
        if (QuoteStore::TPaddedFormat::Accepts(pattern))
            padded.emplace(pattern);
        entry = entries_.insert(entries_.end(), {pattern, std::move(padded)});
    }
    return entry->padded ? (*entry->padded)(value) : classlib::formatFloat(pattern, value);
}

QString ConvertVarToBig(float Value, const QString& FormatStr)
{
    // This cache lasts for one call; code that formats many values should pass a shared one to
    // BigNumberText.
    TNumberTexts texts;
    return BigNumberText(Value, FormatStr, texts);
}

QString BigNumberText(float Value, const QString& FormatStr, TNumberTexts& texts)
{
    float scaled = Value;
    QString unit;
    // The sign does not affect the choice of unit. 万 starts at 100000, not at 10000: with an empty
    // format 50000 stays 50000, 250000 becomes 25万 and 250000000 becomes 2.5亿.
    if (Value >= 100000000.0F || Value <= -100000000.0F) {
        scaled = Value / 100000000.0F;
        unit = QStringLiteral("亿");
    } else if (Value >= 100000.0F || Value <= -100000.0F) {
        scaled = Value / 10000.0F;
        unit = QStringLiteral("万");
    }
    const QString number = FormatStr.isEmpty() ? ShortestText(scaled) : texts(FormatStr, scaled);
    return number + unit;
}

}  // namespace SectorQuotes
