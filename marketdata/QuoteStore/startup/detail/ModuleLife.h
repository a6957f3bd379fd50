#pragma once

#include <QObject>

namespace QuoteStore {

class TQuoteStore;

// What the data module sets up when it is made: the local date, the exchange
// rates, the stamp of its creation in the user database and its hidden
// window. Made by the module itself, on the thread that will handle the
// hidden window's messages.
//
// The framework's connection is the host's (or a test's): it names the
// server and the framework's folders, so the module does not set them again.
class TModuleLife {
public:
    explicit TModuleLife(TQuoteStore& module);
    ~TModuleLife();
    TModuleLife(const TModuleLife&) = delete;
    TModuleLife& operator=(const TModuleLife&) = delete;

    // Runs the module's WndProc on the hidden window's thread, later.
    void Post(int message);

private:
    void StampCreation();

    TQuoteStore& module_;
    // Stands in for the hidden window: the messages are queued calls to it.
    QObject window_;
};

}  // namespace QuoteStore
