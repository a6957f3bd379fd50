# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  hintwindow/HintInstaller.cpp
  hintwindow/ZorHintWindow.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/hintwindow/HintInstallerTest.cpp
  tests/hintwindow/ZorHintWindowTest.cpp)
