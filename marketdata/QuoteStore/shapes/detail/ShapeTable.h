#pragma once

// The table that names the K-line shapes: per shape id a name, the number of
// bars before the last one that the shape covers, where its label goes and
// two description texts. It is read from a GBK text file, one shape a line.

#include "QuoteStore_export.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace QuoteStore {

struct TShapeItem {
    std::uint16_t ShapeId = 0;
    QString ShapeName;
    std::uint8_t BarSpan = 0;
    std::uint8_t LabelPos = 0;
    QString Desc1;
    QString Desc2;
};
using TShapeArray = std::vector<TShapeItem>;

// What a look-up answers for an id the table does not hold.
inline constexpr std::uint8_t UnknownShapeByte = 255;

class QUOTESTORE_EXPORT IKlineShape {
public:
    virtual ~IKlineShape() = default;
    // Empty for an id the table does not hold.
    virtual void GetShapeName(std::uint16_t id, QString& name) const = 0;
    // UnknownShapeByte for an id the table does not hold.
    virtual std::uint8_t GetShapeSpan(std::uint16_t id) const = 0;
    virtual std::uint8_t GetShapePos(std::uint16_t id) const = 0;
    // Kind 0 the first description, 1 the second, any other kind empty.
    virtual void GetShapeText(std::uint16_t id, int kind, QString& text) const = 0;
    virtual void GetShapeDesc(std::uint16_t id, QString& text) const = 0;
    virtual void GetShapeIds(std::vector<std::uint16_t>& ids) const = 0;
    // The date line of the file, -1 before a file with one was loaded.
    virtual int GetTableDate() const = 0;
    // Six fields a line (LoadTable) or five, without the second description
    // (LoadTable5). False, the table kept, when the file is missing or damaged.
    virtual bool LoadTable(const QString& fileName) = 0;
    virtual bool LoadTable5(const QString& fileName) = 0;
};
using IKlineShapePtr = std::shared_ptr<IKlineShape>;

class QUOTESTORE_EXPORT TKlineShape final : public IKlineShape {
public:
    void GetShapeName(std::uint16_t id, QString& name) const override;
    std::uint8_t GetShapeSpan(std::uint16_t id) const override;
    std::uint8_t GetShapePos(std::uint16_t id) const override;
    void GetShapeText(std::uint16_t id, int kind, QString& text) const override;
    void GetShapeDesc(std::uint16_t id, QString& text) const override;
    void GetShapeIds(std::vector<std::uint16_t>& ids) const override;
    int GetTableDate() const override { return tableDate_; }
    bool LoadTable(const QString& fileName) override;
    bool LoadTable5(const QString& fileName) override;

    const TShapeArray& Items() const { return items_; }

private:
    bool Load(const QString& fileName, int fieldCount);
    const TShapeItem* Find(std::uint16_t id) const;

    int tableDate_ = -1;
    TShapeArray items_;
};

QUOTESTORE_EXPORT IKlineShapePtr NewIKShapeInstance();

// The shape table file of the work data folder.
QUOTESTORE_EXPORT QString ShapeTableFile();
// A fresh table loaded from ShapeTableFile; nullptr when it does not load.
QUOTESTORE_EXPORT IKlineShapePtr LoadWorkShapeTable();

}  // namespace QuoteStore
