/*
 * Keeps the package's single data module, with its data centres, in one static owner that lookup,
 * creation and freeing share. Creating twice returns the same module; after freeing, lookup gives
 * nullptr until the next creation.
 */
#include "SectorQuotes/package/DataModuleOwner.h"
#include "SectorQuotes/package/HostFacts.h"

#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/datamodule/StoreDataCentres.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <memory>

namespace SectorQuotes {

namespace {

// The data centres go after the module that calls them.
struct TOwnedDataModule {
    TStoreDataCentres centres;
    std::unique_ptr<TSectorQuotesDM> module;
};

std::unique_ptr<TOwnedDataModule>& OwnedDataModule()
{
    static std::unique_ptr<TOwnedDataModule> owned;
    return owned;
}

}  // namespace

TSectorQuotesDM* SectorQuotesDM()
{
    const auto& owned = OwnedDataModule();
    return owned ? owned->module.get() : nullptr;
}

TSectorQuotesDM& CreateSectorQuotesDM()
{
    auto& owned = OwnedDataModule();
    if (!owned) {
        auto made = std::make_unique<TOwnedDataModule>();
        made->module = std::make_unique<TSectorQuotesDM>(made->centres, HostWorkDataFolder());
        // Stored only once complete: if a constructor throws, the owner stays empty. The move
        // leaves the centres at the same heap address.
        owned = std::move(made);
    }
    return *owned->module;
}

void FreeSectorQuotesDM()
{
    OwnedDataModule().reset();
}

}  // namespace SectorQuotes
