# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/drawtools/DrawGeometry.cpp
    kline/drawtools/detail/DrawGeometry.h
    kline/drawtools/DrawGoldLineObj.cpp
    kline/drawtools/detail/DrawGoldLineObj.h
    kline/drawtools/DrawLineObj.cpp
    kline/drawtools/detail/DrawLineObj.h
    kline/drawtools/DrawPLineObj.cpp
    kline/drawtools/detail/DrawPLineObj.h
    kline/drawtools/DrawTextObj.cpp
    kline/drawtools/detail/DrawTextObj.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/drawtools/DrawGeometryTest.cpp
    tests/kline/drawtools/DrawToolsTest.cpp
    tests/kline/drawtools/DrawTextObjTest.cpp
)
