# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/tech/readouts/ReadoutRules.cpp
    kline/tech/readouts/ReadoutRules.h
    kline/tech/readouts/TechDates.cpp
    kline/tech/readouts/TechDates.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/tech/readouts/ReadoutRulesTest.cpp
    tests/kline/tech/readouts/TechDatesTest.cpp
)
