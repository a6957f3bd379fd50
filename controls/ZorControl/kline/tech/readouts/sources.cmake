# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/tech/readouts/L2RowBuilder.cpp
    kline/tech/readouts/L2RowBuilder.h
    kline/tech/readouts/L2Rows.cpp
    kline/tech/readouts/detail/L2Rows.h
    kline/tech/readouts/detail/LineValues.h
    kline/tech/readouts/ReadoutRules.cpp
    kline/tech/readouts/ReadoutRules.h
    kline/tech/readouts/TechDateStrip.cpp
    kline/tech/readouts/detail/TechDateStrip.h
    kline/tech/readouts/TechDates.cpp
    kline/tech/readouts/TechDates.h
    kline/tech/readouts/TextRuns.cpp
    kline/tech/readouts/detail/TextRuns.h
    kline/tech/readouts/ValueReadouts.cpp
    kline/tech/readouts/detail/ValueReadouts.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/tech/readouts/L2RowsTest.cpp
    tests/kline/tech/readouts/ReadoutRulesTest.cpp
    tests/kline/tech/readouts/TechDateStripTest.cpp
    tests/kline/tech/readouts/TechDatesTest.cpp
    tests/kline/tech/readouts/TechPaneFixture.h
    tests/kline/tech/readouts/ValueReadoutsTest.cpp
)
