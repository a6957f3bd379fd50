# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/web/DocHostUIHandler.cpp
    general/web/DocHostUIHandler.h
    general/web/EventObject.cpp
    general/web/EventObject.h
    general/web/PageCommands.cpp
    general/web/PageCommands.h
    general/web/TextBrowserView.cpp
    general/web/detail/TextBrowserView.h
    general/web/WebBrowser.cpp
    general/web/WebBrowser.h
    general/web/WebSafety.cpp
    general/web/WebSafety.h
    general/web/WebView.cpp
    general/web/WebView.h
    general/web/ZorWebBrowser.cpp
    general/web/ZorWebBrowser.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/web/EventObjectTest.cpp
    tests/general/web/PageCommandsTest.cpp
    tests/general/web/TextBrowserViewTest.cpp
    tests/general/web/WebBrowserTest.cpp
    tests/general/web/WebSafetyTest.cpp
    tests/general/web/ZorWebBrowserTest.cpp
)
