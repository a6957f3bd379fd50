#pragma once

#include <chrono>

// Names the test that never ends or takes the program down. A test program runs
// many tests in one process, so a hang or a crash must say which test it was:
// a test that runs longer than its limit is reported and ends the program, and
// a fatal signal reports the running test before the program dies of it.
namespace testwatch {

// Watches every test GoogleTest runs from now on. A limit of zero seconds
// watches for crashes only.
void watchTests(std::chrono::seconds limit);

}  // namespace testwatch
