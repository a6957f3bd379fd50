// A program that ends with the data module still named by the service
// variables: main returns without the package's exit routine having run, and
// the module goes with the program's globals.
#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const auto module = std::make_shared<QuoteStore::TQuoteStore>();
    QuoteStore::QuoteStore5.set(module);
    ZorPlugInterface::CodeNumServices.set(module);
    return 0;
}
