# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/drawtools/DrawGeometry.cpp
    kline/drawtools/detail/DrawGeometry.h
    kline/drawtools/DrawGoldLineObj.cpp
    kline/drawtools/DrawGoldLineObj.h
    kline/drawtools/DrawLineObj.cpp
    kline/drawtools/DrawLineObj.h
    kline/drawtools/DrawPLineObj.cpp
    kline/drawtools/DrawPLineObj.h
    kline/drawtools/DrawTextObj.cpp
    kline/drawtools/DrawTextObj.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/drawtools/DrawGeometryTest.cpp
    tests/kline/drawtools/DrawToolsTest.cpp
    tests/kline/drawtools/DrawTextObjTest.cpp
)
