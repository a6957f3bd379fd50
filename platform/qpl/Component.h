#pragma once

#include "qpl_export.h"

#include <QString>

// Errors: the components report as the vendor's framework did: failure
// events, a dropped request logged after its time-out, field getters that
// throw FieldError. The framework's own parts answer false with the reason in
// a QString* error, or write it to the framework log; the frame reader, like a
// stream, keeps its failure and reason.
namespace qpl {

// What every message component of the framework has. Properties are set
// before the component is used; its events run on framework threads.
class QPL_EXPORT TQPLCComponent {
public:
    virtual ~TQPLCComponent() = default;
    TQPLCComponent(const TQPLCComponent&) = delete;
    TQPLCComponent& operator=(const TQPLCComponent&) = delete;

    const QString& GetComponentName() const { return componentName_; }
    void SetComponentName(const QString& name) { componentName_ = name; }
    // The message model: kept for the components' callers, not read.
    const QString& GetXMLModelFileName() const { return xmlModelFileName_; }
    void SetXMLModelFileName(const QString& name) { xmlModelFileName_ = name; }
    int GetAPPMessageID() const { return appMessageId_; }
    void SetAPPMessageID(int id) { appMessageId_ = id; }

protected:
    explicit TQPLCComponent(int appMessageId = 0) : appMessageId_(appMessageId) {}

private:
    QString componentName_;
    QString xmlModelFileName_;
    int appMessageId_;
};

}  // namespace qpl
