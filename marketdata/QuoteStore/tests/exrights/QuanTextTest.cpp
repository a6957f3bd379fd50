/*
 * Checks how ex-rights events are decoded from comma-separated text. Each test passes a list of
 * lines to QuanDataFromLines and compares the resulting events or expects an exception. A line
 * holds the date, five amounts and the mark. A date that cannot be read and a mark other than 1
 * become 0, while an unreadable amount or a value out of range makes the whole call throw.
 */
#include "QuoteStore/exrights/detail/QuanText.h"

#include "classlib/DelphiFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace QuoteStore;

TEST(QuanDataFromLines, GivesOneEventALineInLineOrder)
{
    const TQuanData events = QuanDataFromLines({QStringLiteral("20240601,10,5,0.5,3,5.5,1"),
                                                QStringLiteral("20230615,0,0,1.25,0,0,0")});
    // The mark stands last in the text but first in the event, so the final 1 of the first line is
    // the leading 1 here.
    const TQuanData expected = {{1, 20240601, 10, 5, 0.5f, 3, 5.5f}, {0, 20230615, 0, 0, 1.25f, 0, 0}};
    EXPECT_EQ(events, expected);
}

TEST(QuanDataFromLines, ReadsDateAndMarkLeniently)
{
    // The mark is everything after the sixth comma, so "1,more" is not 1 and gives 0. The date
    // 99999999999 does not fit 32 bits and gives 0 too.
    const struct {
        const char* line;
        std::uint32_t date;
        std::uint8_t mark;
    } cases[] = {
        {"20240601,0,0,0,0,0,1", 20240601, 1},
        {"20240601,0,0,0,0,0,2", 20240601, 0},
        {"20240601,0,0,0,0,0,", 20240601, 0},
        {"20240601,0,0,0,0,0,yes", 20240601, 0},
        {"2024-06-01,0,0,0,0,0,1", 0, 1},
        {",0,0,0,0,0,1", 0, 1},
        {"99999999999,0,0,0,0,0,0", 0, 0},
        {"20240601,0,0,0,0,0,1,more", 20240601, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const TQuanData events = QuanDataFromLines({QString::fromUtf8(c.line)});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].QuanDate, c.date);
        EXPECT_EQ(events[0].QuanTextMark, c.mark);
    }
}

TEST(QuanDataFromLines, AnAmountThatIsNoNumberFailsTheWholeList)
{
    const char* const lines[] = {
        "20240601,x,0,0,0,0,0",
        "20240601,0,0,0,0,,0",
        "20240601,1,2,3,4,5",  // one field short: the rights price is empty
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_THROW(QuanDataFromLines({QStringLiteral("20240601,0,0,0,0,0,0"), QString::fromUtf8(line)}),
                     classlib::ConvertError);
    }
}

TEST(QuanDataFromLines, TheRestAfterEachCommaIsCutTo100Characters)
{
    // The bonus field runs past the cut, so the commas after it are lost.
    const QString line = QStringLiteral("20240601,1") + QString(120, u' ') + QStringLiteral(",2,3,4,5,1");
    // The 100 characters kept after the first comma are the 1 and 99 spaces, so the next amount is
    // empty.
    EXPECT_THROW(QuanDataFromLines({line}), classlib::ConvertError);
    // The rest after the first comma is 91 characters long here, so nothing is cut, and the spaces
    // after the 1 do not spoil the number.
    const QString fits = QStringLiteral("20240601,1") + QString(80, u' ') + QStringLiteral(",2,3,4,5,1");
    EXPECT_EQ(QuanDataFromLines({fits}), (TQuanData{{1, 20240601, 1, 2, 3, 4, 5}}));
}

TEST(QuanDataFromLines, ANegativeDateOrAnAmountBeyondSingleIsOutOfRange)
{
    // 1e39 reads as a number but exceeds the largest float, about 3.4e38, hence range_error and
    // not ConvertError.
    for (const char* line : {"-1,0,0,0,0,0,0", "20240601,0,0,1e39,0,0,0", "20240601,0,0,0,0,-1e40,0"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(QuanDataFromLines({QString::fromUtf8(line)}), std::range_error);
    }
}

}  // namespace
