# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/tech/vcl/ExPanel.cpp
    kline/tech/vcl/ExPanel.h
    kline/tech/vcl/TechCursor.cpp
    kline/tech/vcl/detail/TechCursor.h
    kline/tech/vcl/TechVcl.cpp
    kline/tech/vcl/TechVcl.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/tech/vcl/ExPanelTest.cpp
    tests/kline/tech/vcl/TechVclTest.cpp
)
