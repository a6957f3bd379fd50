// The program the process tests start, wait for and end. Its arguments are
// commands, run in order:
//   exit N        ends with exit code N
//   sleep MS      sleeps MS milliseconds
//   ignore-term   ignores SIGTERM from then on
//   raise SIG     sends itself signal SIG
//   ready         writes "ready" and a line break to standard output
// It ends with 0 after the last command, with 64 on a command it does not know.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

constexpr int kUsageError = 64;

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view command = argv[i];
        if (command == "ignore-term") {
            std::signal(SIGTERM, SIG_IGN);
        } else if (command == "ready") {
            std::puts("ready");
            std::fflush(stdout);
        } else if (i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (command == "exit")
                return value;
            if (command == "sleep")
                std::this_thread::sleep_for(std::chrono::milliseconds(value));
            else if (command == "raise")
                std::raise(value);
            else
                return kUsageError;
        } else {
            return kUsageError;
        }
    }
    return 0;
}
