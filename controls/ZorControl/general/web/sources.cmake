# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/web/TextBrowserView.cpp
    general/web/detail/TextBrowserView.h
    general/web/detail/WebView.h
    general/web/ZorWebBrowser.cpp
    general/web/detail/ZorWebBrowser.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/web/TextBrowserViewTest.cpp
    tests/general/web/ZorWebBrowserTest.cpp
)
