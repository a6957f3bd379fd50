# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/ehcommon/ControlEhCommon.cpp
    general/ehcommon/detail/ControlEhCommon.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/ehcommon/CallBackEventTest.cpp
)
