#pragma once

#include <QString>

namespace ZorPlugInterface {

// The login type of an account of the product's own users, as the login drive
// reports it; other values name accounts of partners.
inline QString ordinaryAccount()
{
    return QStringLiteral("0");
}

// The product number ("产品号") of the free product.
inline QString freeProductNo()
{
    return QStringLiteral("2");
}

}  // namespace ZorPlugInterface
