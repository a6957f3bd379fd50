// A package that tells which one it is and reports when it is unloaded.
#include <cstring>

using UnloadLog = void (*)(const char* packageName);

namespace {

UnloadLog unloadLog = nullptr;

struct ReportsUnload {
    ~ReportsUnload()
    {
        if (unloadLog)
            unloadLog(FIXTURE_NAME);
    }
} reportsUnload;

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* FixtureName()
{
    return FIXTURE_NAME;
}

extern "C" __attribute__((visibility("default"))) void SetUnloadLog(UnloadLog log)
{
    unloadLog = log;
}
