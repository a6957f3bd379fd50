# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  l2lower/L2QueueImage.cpp
  l2lower/L2QueueRules.cpp
  l2lower/StringgridL2Bot.cpp
  l2lower/StringgridL2BotPaint.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/l2lower/L2QueueRulesTest.cpp
  tests/l2lower/StringgridL2BotTest.cpp)
