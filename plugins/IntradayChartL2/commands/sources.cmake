# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  commands/CommandItems.cpp
  commands/GraphCommands.cpp
  commands/OtherCommands.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/commands/CommandItemsTest.cpp)
