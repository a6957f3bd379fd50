#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMDataBase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace ZorControl {

enum TParamType : std::uint8_t { ptNone, ptIndex, ptParam };

// A field path such as Data.Items[:row].Price: one node per name, a node
// with an index ([3]) or a parameter ([:row]) picks an item of a list field.
// Node indexes out of range throw std::out_of_range, as the class library's
// list-index error. Readers of one path may run on several threads at once;
// changing the path or its parameters is for one thread at a time.
class ZORCONTROL_EXPORT TFieldEncode {
public:
    TFieldEncode() = default;
    TFieldEncode(const TFieldEncode&) = delete;
    TFieldEncode& operator=(const TFieldEncode&) = delete;

    // The nodes of a '.'-separated path. A path with an empty node is refused
    // with CInvalidParam and leaves no nodes.
    void SetDelimitedText(const QString& path);
    QString GetDelimitedText() const;
    QChar GetDelimiter() const { return delimiter_; }
    void SetDelimiter(QChar delimiter) { delimiter_ = delimiter; }

    int GetCount() const { return int(nodes_.size()); }
    int GetCapacity() const { return capacity_; }
    void SetCapacity(int capacity);
    // The node's name (without its index or parameter).
    QString Get(int node) const;
    // Parses the node's text anew: name, then an index or a parameter.
    void Put(int node, const QString& text);
    int Add(const QString& text);
    void Insert(int node, const QString& text);
    void Delete(int node);
    void Exchange(int node1, int node2);
    void Move(int from, int to);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

    // The index of a ptIndex node, the parameter's value of a ptParam node,
    // CUnSignedInteger for a ptNone node.
    int GetIndexs(int node) const;
    TParamType GetParamType(int node) const;
    // The node's field in records of a class, cached per node for that class.
    const TPropInfo* PropInfoFor(int node, const TDMClass& cls) const;

    // Unknown names write CInvalidParam; reading one gives CUnSignedInteger.
    int GetParam(const QString& name) const;
    void SetParam(const QString& name, int value);
    QStringList GetParamNames() const;

    std::function<void(TFieldEncode* sender)> OnChange;
    std::function<void(TFieldEncode* sender)> OnChanging;

private:
    struct TFieldItem {
        QString Name;
        TParamType ParamType = ptNone;
        int Index = 0;
        QString Param;
        mutable const TDMClass* CachedClass = nullptr;
        mutable const TPropInfo* CachedInfo = nullptr;
    };
    struct TParam {
        QString Name;
        int Value = 0;
    };

    const TFieldItem& node(int index) const;
    TFieldItem parse(const QString& text);
    void grow();
    void changing();
    void changed();
    int paramIndex(const QString& name) const;

    std::vector<TFieldItem> nodes_;
    int capacity_ = 0;
    // Sorted by name, letter case aside; no duplicates.
    std::vector<TParam> params_;
    QChar delimiter_ = u'.';
    int updateCount_ = 0;
    mutable std::mutex cacheMutex_;
};

}  // namespace ZorControl
