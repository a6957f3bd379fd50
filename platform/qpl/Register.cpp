/*
 * Packs the four sign-up values into named fields and hands them to the AccountRequest member,
 * which is given 20 seconds for the answer.
 */
#include "qpl/Register.h"

namespace qpl {

TQPLRegister::TQPLRegister() : request_(*this) {}

TQPLRegister::~TQPLRegister() = default;

void TQPLRegister::SendQPLRegister(const QString& phone, int productId, int advertisementId, const QString& info)
{
    TDMessage fields;
    fields.AddUtf8(QStringLiteral("Mobile"), phone);
    fields.AddInt32(QStringLiteral("ProductID"), productId);
    fields.AddInt32(QStringLiteral("ADID"), advertisementId);
    fields.AddUtf8(QStringLiteral("Info"), info);
    request_.send(QStringLiteral("Register"), std::move(fields), AnswerTimeoutMs);
}

}  // namespace qpl
