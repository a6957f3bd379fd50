#pragma once

#include "ZorWebEngine_export.h"

// The browser engine of a program that shows pages in Qt WebEngine.
namespace ZorWebEngine {

// Readies the process for the engine; call before the QApplication exists.
// Shares the OpenGL contexts the engine needs and, when the program runs as
// root (which the engine's sandbox refuses) and QTWEBENGINE_DISABLE_SANDBOX is
// not set, runs the engine's processes without their sandbox. The engine runs
// as it is on the offscreen platform and under Xvfb.
ZORWEBENGINE_EXPORT void PrepareWebEngine();

// Makes every web view from now on (ZorControl::MakeWebView) a TWebEngineView.
ZORWEBENGINE_EXPORT void InstallWebEngineViews();

}  // namespace ZorWebEngine
