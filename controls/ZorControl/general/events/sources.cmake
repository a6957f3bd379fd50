# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/events/Events.h
    general/events/InfoMessages.cpp
    general/events/InfoMessages.h
    general/events/detail/Locked.h
    general/events/PointerAwayHide.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/events/InfoMessagesTest.cpp
)
