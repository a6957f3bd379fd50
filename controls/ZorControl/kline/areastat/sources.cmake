# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/areastat/AreaStat.cpp
    kline/areastat/AreaStatParts.cpp
    kline/areastat/AreaStatParts.h
    kline/areastat/detail/AreaStat.h
    kline/areastat/ScopeStatGridShow.h
    kline/areastat/ScopeStatSwitches.cpp
    kline/areastat/ScopeStatSwitches.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/areastat/AreaStatTest.cpp
    tests/kline/areastat/ScopeStatSwitchesTest.cpp
)
