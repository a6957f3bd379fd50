extern "C" __attribute__((visibility("default"))) const char* GetPlugInName() { return "HostFixturePage"; }
