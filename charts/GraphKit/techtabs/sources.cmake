# Sources and tests of this area, relative to the library folder.
# The tab strip's files open ZorControl's namespace whole, so they compile alone:
# in a batch that would bring ZorControl's names into the files after them.
set_source_files_properties(techtabs/TabEdges.cpp techtabs/TechIndexTabs.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
list(APPEND GRAPHKIT_SOURCES
  techtabs/DockButtons.cpp
  techtabs/TabEdges.cpp
  techtabs/TabList.cpp
  techtabs/TechIndexTabs.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/techtabs/TechIndexTabsTest.cpp)
