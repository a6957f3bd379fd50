#pragma once

#include "GraphKit_export.h"

#include <QThread>

namespace GraphKit {

class TTechParam;

// Reloads both sets of a parameter store on its own thread and deletes itself
// when done. A failed reload leaves the live sets as they were.
class GRAPHKIT_EXPORT TTechGetPara : public QThread {
public:
    // Starts a reload of store (the process-wide one when none is given).
    static TTechGetPara* Start(TTechParam* store = nullptr);

protected:
    void run() override;

private:
    explicit TTechGetPara(TTechParam& store);

    TTechParam& store_;
};

}  // namespace GraphKit
