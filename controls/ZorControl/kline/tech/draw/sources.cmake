# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/tech/draw/TechAxis.cpp
    kline/tech/draw/TechAxis.h
    kline/tech/draw/TechBars.cpp
    kline/tech/draw/TechBars.h
    kline/tech/draw/TechDDXYZ.cpp
    kline/tech/draw/detail/TechDDXYZ.h
    kline/tech/draw/TechDraw.cpp
    kline/tech/draw/TechDraw.h
    kline/tech/draw/TechIndicatorTable.cpp
    kline/tech/draw/TechIndicatorTable.h
    kline/tech/draw/TechLevel2.cpp
    kline/tech/draw/detail/TechLevel2.h
    kline/tech/draw/TechLines.cpp
    kline/tech/draw/TechLines.h
    kline/tech/draw/TechScale.cpp
    kline/tech/draw/TechScale.h
    kline/tech/draw/TechSingle.cpp
    kline/tech/draw/detail/TechSingle.h
    kline/tech/draw/TechSpecial.cpp
    kline/tech/draw/detail/TechSpecial.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/tech/draw/TechAxisTest.cpp
    tests/kline/tech/draw/TechDrawTest.cpp
    tests/kline/tech/draw/TechIndicatorTableTest.cpp
    tests/kline/tech/draw/TechLinesTest.cpp
    tests/kline/tech/draw/TechPaneFixture.h
    tests/kline/tech/draw/TechSpecialTest.cpp
)
