#pragma once

// The one fetch of the server's "OptionalStock" list: asked the first time
// data of a my-stock board arrive after it was opened; the reply rewrites
// the group and its notice (CKMyStock) ends the listening for the rest of
// the package's life.

namespace SectorQuotes {

class TMyStockServices;

class TMyStockListFetch {
public:
    // services must outlive the fetch.
    explicit TMyStockListFetch(TMyStockServices& services);

    // The table's data were set: on a my-stock board just opened, asks the
    // server's list while still listening. True when the board was just
    // opened (the caller then requests the board's information).
    bool AfterSetData(bool isMyStock, bool justOpened);
    // The list's notice arrived: listening ends; the caller reopens the board.
    void OnMyStockListChange() { listening_ = false; }
    bool Listening() const { return listening_; }

private:
    TMyStockServices& services_;
    bool listening_ = true;
};

}  // namespace SectorQuotes
