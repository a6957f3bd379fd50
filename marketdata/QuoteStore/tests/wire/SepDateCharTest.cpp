/*
 * Copies the leading characters of a text into a fixed array and checks what is written, what is
 * left alone and which counts are refused.
 */
#include "QuoteStore/wire/detail/SepDateChar.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace {

using namespace QuoteStore;

using TChars = std::array<QChar, 4>;
// Dots mark the places a call did not write.
const TChars Untouched{u'.', u'.', u'.', u'.'};

QString Text(const TChars& chars)
{
    return QString(chars.data(), static_cast<qsizetype>(chars.size()));
}

TEST(SepDateChar, CopiesTheFirstCharactersAsTheyAre)
{
    struct TCase {
        const char* s;
        int count;
        const char* dest;
    };
    // A leading blank is copied like any other character, but a text that is empty or all blanks
    // writes nothing and does not throw.
    const TCase cases[] = {
        {"20240105", 4, "2024"}, {" 2024", 3, " 20."}, {"2024", 0, "...."}, {"   ", 4, "...."}, {"", 4, "...."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.s);
        TChars dest = Untouched;
        SepDateChar(QString::fromLatin1(c.s), dest, c.count);
        EXPECT_EQ(Text(dest), c.dest);
    }
}

TEST(SepDateChar, ACountBeyondTheTextOrTheDestinationWritesNothing)
{
    // Four characters are asked of a text of three, then five for a destination of four places.
    for (const auto& [s, count] : {std::pair{"202", 3 + 1}, std::pair{"20240105", 5}}) {
        SCOPED_TRACE(s);
        TChars dest = Untouched;
        EXPECT_THROW(SepDateChar(QString::fromLatin1(s), dest, count), std::out_of_range);
        EXPECT_EQ(dest, Untouched);
    }
}

}  // namespace
