# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
)
list(APPEND ZORCONTROL_TESTS
)
