#include "QMXSYShare/grid/detail/CellText.h"

#include "classlib/Gbk.h"

#include <gtest/gtest.h>

using QMXSYShare::ShortenedCellText;

namespace {

// Ten pixels a GBK byte: the widths of the texts follow their bytes.
std::function<int(qsizetype)> tenPerByte(const QString& text)
{
    return [text](qsizetype chars) { return int(classlib::toGbk(text.left(chars)).size()) * 10; };
}

struct ShortenCase {
    const char* name;
    const char* text;
    int room;
    const char* shown;
};

class CellTextTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(CellTextTest, TheShortestTooWidePrefixLosesFourBytesAndNeverHalfACharacter)
{
    const ShortenCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(ShortenedCellText(text, c.room, tenPerByte(text)), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellTextTest,
    ::testing::Values(ShortenCase{"Fits", "ABCDEFGH", 80, "ABCDEFGH"},
                      ShortenCase{"Empty", "", 0, ""},
                      ShortenCase{"OnePixelTooWide", "ABCDEFGH", 79, "ABCD…"},
                      // 8 bytes would do: the prefix of 5 is already too wide.
                      ShortenCase{"CutAtTheFirstPrefixTooWide", "ABCDEFGH", 45, "A…"},
                      ShortenCase{"DoubleByteKeptWhole", "中文ABC", 69, "中…"},
                      // Keeping 1 byte would split "中": five bytes go.
                      ShortenCase{"DoubleByteWouldBeCut", "中中A", 49, "…"},
                      // The trail byte of "中" lies in the lead bytes' range: "中" stays whole.
                      ShortenCase{"TrailByteLooksLikeALeadByte", "中文字", 59, "中…"},
                      ShortenCase{"TooNarrowForAnything", "AB中文", 5, "…"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
