# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  commands/CommandItems.cpp
  commands/CommandWindow.cpp
  commands/GraphCommands.cpp
  commands/MinuteCommands.cpp
  commands/OtherCommands.cpp
  commands/PaneCommands.cpp
  commands/QuanCommands.cpp
  commands/ShortcutCommands.cpp
  commands/detail/CommandSteps.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/commands/GraphCommandsTest.cpp
  tests/commands/KLineCommandsTest.cpp
  tests/commands/MinuteCommandsTest.cpp
  tests/commands/PaneCommandsTest.cpp
  tests/commands/QuanCommandsTest.cpp
  tests/commands/ShortcutCommandsTest.cpp
  tests/commands/WindowAsCommandsTest.cpp)
