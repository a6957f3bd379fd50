# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/qplrole/FieldRelationShip.cpp
    general/qplrole/detail/FieldRelationShip.h
    general/qplrole/QPLEh.cpp
    general/qplrole/QPLEh.h
    general/qplrole/detail/QPLProperty.h
    general/qplrole/QPLTemplates.cpp
    general/qplrole/detail/QPLTemplates.h
    general/qplrole/ReplyFill.cpp
    general/qplrole/detail/ReplyFill.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/qplrole/FieldRelationShipTest.cpp
    tests/general/qplrole/LiveTradeTrend.h
    tests/general/qplrole/QPLEhTest.cpp
    tests/general/qplrole/QPLTemplatesTest.cpp
    tests/general/qplrole/RoleFiles.h
    tests/general/qplrole/TestRole.h
    tests/general/qplrole/TradeTrendControlsLiveTest.cpp
    tests/general/qplrole/TradeTrendLiveTest.cpp
)
