# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/panel/PanelPaint.cpp
    general/panel/PanelPaint.h
    general/panel/PanelRows.cpp
    general/panel/PanelRows.h
    general/panel/QmxPanelUnit.cpp
    general/panel/QmxPanelUnit.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/panel/QmxPanelTest.cpp
)
