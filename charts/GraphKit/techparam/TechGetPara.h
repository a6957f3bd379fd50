#pragma once

#include "GraphKit_export.h"

#include <QPointer>
#include <QThread>

namespace GraphKit {

class TTechParam;

// Reloads both sets of a parameter store on its own thread and deletes itself
// when done, on the next turn of the starting thread's event loop. A failed
// reload leaves the live sets as they were. The store must outlive the reload.
class GRAPHKIT_EXPORT TTechGetPara : public QThread {
public:
    // Starts a reload of store (the process-wide one when none is given); the
    // pointer turns null once the thread is deleted.
    static QPointer<TTechGetPara> Start(TTechParam* store = nullptr);

protected:
    void run() override;

private:
    explicit TTechGetPara(TTechParam& store);

    TTechParam& store_;
};

}  // namespace GraphKit
