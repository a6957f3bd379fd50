#pragma once

#include "modulekeeper_export.h"

#include <QString>
#include <QStringList>

#include <memory>

// Errors: false, or a null routine, with the reason in a QString* error where
// the caller wants one.
//
// Loads feature packages (shared libraries) by package name, finds their
// exported routines and frees them again, last loaded first.
namespace modulekeeper {

class MODULEKEEPER_EXPORT ModuleKeeper {
public:
    // Packages are looked for in these folders, in order.
    explicit ModuleKeeper(QStringList searchFolders);
    ~ModuleKeeper();
    ModuleKeeper(const ModuleKeeper&) = delete;
    ModuleKeeper& operator=(const ModuleKeeper&) = delete;

    // "QuoteStore", "QuoteStore.bpl" and "libQuoteStore.so" all name the
    // package QuoteStore. True when it is loaded (now or before); false, with
    // the reason in error, when it cannot be.
    bool LoadModule(const QString& packageName, QString* error = nullptr);
    // Takes the package as loaded, its routines being those the program itself
    // exports: a test program that links a package's code has the host use
    // that code rather than load a second copy of the package from its file.
    // False when the program exports no entry routine of its own.
    bool AdoptLinkedPackage(const QString& packageName, QString* error = nullptr);
    // The routine's address, or nullptr when the package is not loaded or
    // does not export it.
    void* FindRoutine(const QString& packageName, const char* routineName) const;
    bool IsLoaded(const QString& packageName) const;
    void FreeAllModules();

    QStringList searchFolders() const;
    void setSearchFolders(const QStringList& folders);

    // The package name a file or list entry stands for.
    static QString packageNameOf(const QString& name);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The process-wide module manager; the host sets its folders at start-up.
MODULEKEEPER_EXPORT ModuleKeeper& moduleKeeper();

}  // namespace modulekeeper
