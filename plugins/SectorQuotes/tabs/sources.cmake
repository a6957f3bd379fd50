# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  tabs/BoardFinder.cpp
  tabs/BoardItems.cpp
  tabs/Classification.cpp
  tabs/DataTabs.cpp
  tabs/KindMenus.cpp
  tabs/KindTabBar.cpp
  tabs/UserModules.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/tabs/BoardFinderTest.cpp
  tests/tabs/DataTabsTest.cpp
  tests/tabs/KindMenusTest.cpp
  tests/tabs/LocalClassificationTest.cpp
  tests/tabs/KindTabBarTest.cpp)
