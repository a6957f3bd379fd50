#pragma once

#include <QString>

#include <array>

// The number formats of the quote tables: prices and earnings per share with
// two or three decimals per market, as "Config\PcAccuracy.ini" sets them, and
// large values in units of 万 and 亿.
namespace SectorQuotes {

inline const QString TwoDecimalsFormat = QStringLiteral("##0.00");
inline const QString ThreeDecimalsFormat = QStringLiteral("##0.000");

// The price and earnings-per-share formats of one kind of security.
struct TFormatParameter {
    QString FFormat;
    QString FEPSFormat;

    friend bool operator==(const TFormatParameter&, const TFormatParameter&) = default;
};

// The formats per kind of security. Index 0..18 is a market type (0..9
// Shenzhen, 10..19 Shanghai); -2 and -1 are the Shenzhen ETF and GEM code
// ranges inside market type 0. Where the ini file stands and which key a
// kind reads is ZorShare100's PcAccuracy table, shared with the chart window.
class TNumberFormats {
public:
    static constexpr int FirstIndex = -2;
    static constexpr int LastIndex = 18;

    // The formats shipped with the terminal.
    TNumberFormats();
    // The formats of the ini file at path; the shipped ones when it does not
    // exist. A kind set to 2 decimals gets two, any other setting three; a
    // missing key or a value that is no count of decimals counts as the
    // kind's default.
    explicit TNumberFormats(const QString& iniPath);

    const TFormatParameter& Parameter(int index) const { return cFmtParam[index - FirstIndex]; }
    // The formats of a code number of a market type (-1: unknown).
    const TFormatParameter& FormatsOf(int codeNum, int marketType) const;

private:
    std::array<TFormatParameter, LastIndex - FirstIndex + 1> cFmtParam;
};

// The formats of a code number, its market type from the code services; the
// table is read from the configuration folder on the first call of the
// process (on any thread, once) and kept.
void GetFormat(int ACodeNum, QString& AFormat, QString& AEPSFormat);
void GetFormat(int ACodeNum, QString& AFormat);

// Value in 亿 from 100 000 000 up (and down from -100 000 000), in 万 from
// 100 000 up (down from -100 000), unchanged between; formatted with
// FormatStr, or in its shortest form when FormatStr is empty, then the unit.
QString ConvertVarToBig(float Value, const QString& FormatStr);

}  // namespace SectorQuotes
