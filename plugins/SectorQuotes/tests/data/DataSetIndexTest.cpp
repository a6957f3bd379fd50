/*
 * Checks that CreateIndexName orders a data set by the named field, and that asking for the same
 * index again leaves the cursor on its row.
 */
#include "SectorQuotes/data/DataSetIndex.h"

#include "classlib/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

TEST(DataSetIndexTest, OrdersByTheKeyOnceAndKeepsThePositionAfterwards)
{
    classlib::ClientDataSet cds;
    cds.setFieldDefs({{QStringLiteral("Code"), classlib::FieldType::String}});
    for (const char* code : {"600036", "000001", "300750"})
        cds.appendRecord({QString::fromLatin1(code)});

    SectorQuotes::CreateIndexName(cds, QStringLiteral("Code"));
    cds.first();
    EXPECT_EQ(QStringLiteral("000001"), cds.fieldByName(QStringLiteral("Code")).asString());
    cds.next();
    // The cursor is on the second row, 300750; a repeat that went back to the first row would read
    // 000001.
    SectorQuotes::CreateIndexName(cds, QStringLiteral("Code"));
    EXPECT_EQ(QStringLiteral("300750"), cds.fieldByName(QStringLiteral("Code")).asString());
}

}  // namespace
