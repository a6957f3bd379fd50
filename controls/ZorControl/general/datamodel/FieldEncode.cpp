/*
 * Splits a delimited path into an editable list of nodes, each a name with an optional bracketed
 * number or ':' parameter. New text goes through parse, which also enters unknown parameters in a
 * sorted table that SetParam fills and GetIndexs reads later. Inside an update bracket the single
 * edits report nothing, and the outermost EndUpdate reports for them. Malformed text and unknown
 * parameters write an error line and go on, while an index out of range throws.
 */
#include "ZorControl/general/datamodel/detail/FieldEncode.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"

#include <algorithm>
#include <stdexcept>

namespace ZorControl {

using DMCommon::WriteError;

namespace {

void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

bool lessNoCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

}  // namespace

void TFieldEncode::SetDelimitedText(const QString& path)
{
    BeginUpdate();
    Clear();
    if (!path.isEmpty()) {
        const QStringList parts = path.split(delimiter_);
        // One blank part rejects the whole path before any node is added; the list was cleared
        // above, so it stays empty.
        const bool emptyNode =
            std::any_of(parts.begin(), parts.end(), [](const QString& part) { return part.trimmed().isEmpty(); });
        if (emptyNode)
            WriteError(CInvalidParam, {path});
        else
            for (const QString& part : parts)
                Add(part);
    }
    EndUpdate();
}

QString TFieldEncode::GetDelimitedText() const
{
    QStringList names;
    for (const TFieldItem& item : nodes_)
        names.append(item.Name);
    return names.join(delimiter_);
}

void TFieldEncode::SetCapacity(int capacity)
{
    capacity_ = std::max(capacity, GetCount());
    nodes_.reserve(std::size_t(capacity_));
}

void TFieldEncode::grow()
{
    // From empty the capacities run 4, 8, 12, 28, 44, 60, 76, 95: fixed steps first, then a
    // quarter more each time.
    const int delta = capacity_ > 64 ? capacity_ / 4 : capacity_ > 8 ? 16 : 4;
    SetCapacity(capacity_ + delta);
}

const TFieldEncode::TFieldItem& TFieldEncode::node(int index) const
{
    checkIndex(index, GetCount());
    return nodes_[std::size_t(index)];
}

QString TFieldEncode::Get(int index) const
{
    return node(index).Name;
}

TFieldEncode::TFieldItem TFieldEncode::parse(const QString& text)
{
    TFieldItem item;
    item.Name = text.trimmed();
    const auto open = item.Name.indexOf(u'[');
    if (!item.Name.endsWith(u']') || open < 0)
        return item;
    // Leaves out both brackets: in Ab[12] open is 2 and the size 6, so mid(3, 2) gives 12. With a
    // second pair, as in a[1][2], the argument is 1][2 and ends as an error.
    const QString argument = item.Name.mid(open + 1, item.Name.size() - open - 2);
    item.Name.truncate(open);
    bool isNumber = false;
    const int index = argument.toInt(&isNumber);
    // toInt accepts a sign, so -1 and +3 are turned away here; they end in the error below, and
    // the node keeps its bare name.
    if (isNumber && index >= 0 && !argument.startsWith(u'+')) {
        item.ParamType = ptIndex;
        item.Index = index;
    } else if (argument.startsWith(u':')) {
        item.ParamType = ptParam;
        item.Param = argument.mid(1);
        const auto at = std::lower_bound(params_.begin(), params_.end(), item.Param,
                                         [](const TParam& p, const QString& n) { return lessNoCase(p.Name, n); });
        // lower_bound stops at the first name not below the wanted one, which may be another: b
        // among a and c lands on c. A known parameter keeps its value, a new one starts at 0.
        if (at == params_.end() || at->Name.compare(item.Param, Qt::CaseInsensitive) != 0)
            params_.insert(at, TParam{item.Param, 0});
    } else {
        WriteError(CInvalidParam, {text});
    }
    return item;
}

void TFieldEncode::Put(int index, const QString& text)
{
    checkIndex(index, GetCount());
    changing();
    nodes_[std::size_t(index)] = parse(text);
    changed();
}

int TFieldEncode::Add(const QString& text)
{
    Insert(GetCount(), text);
    return GetCount() - 1;
}

void TFieldEncode::Insert(int index, const QString& text)
{
    if (index < 0 || index > GetCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    changing();
    if (GetCount() == capacity_)
        grow();
    nodes_.insert(nodes_.begin() + index, parse(text));
    changed();
}

void TFieldEncode::Delete(int index)
{
    checkIndex(index, GetCount());
    changing();
    nodes_.erase(nodes_.begin() + index);
    changed();
}

void TFieldEncode::Exchange(int index1, int index2)
{
    checkIndex(index1, GetCount());
    checkIndex(index2, GetCount());
    changing();
    std::swap(nodes_[std::size_t(index1)], nodes_[std::size_t(index2)]);
    changed();
}

void TFieldEncode::Move(int from, int to)
{
    if (from == to)
        return;
    checkIndex(from, GetCount());
    checkIndex(to, GetCount());
    changing();
    TFieldItem item = std::move(nodes_[std::size_t(from)]);
    nodes_.erase(nodes_.begin() + from);
    // The index to counts in the finished list: moving 0 to 2 in A, B, C gives B, C, A.
    nodes_.insert(nodes_.begin() + to, std::move(item));
    changed();
}

void TFieldEncode::Clear()
{
    if (nodes_.empty())
        return;
    changing();
    nodes_.clear();
    capacity_ = 0;
    changed();
}

void TFieldEncode::BeginUpdate()
{
    if (updateCount_++ == 0)
        changing();
}

void TFieldEncode::EndUpdate()
{
    // The count drops before the test, so changed() finds 0 and can call OnChange, even if the
    // bracket held no edit.
    if (--updateCount_ == 0)
        changed();
}

void TFieldEncode::changing()
{
    if (updateCount_ == 0 && OnChanging)
        OnChanging(this);
}

void TFieldEncode::changed()
{
    if (updateCount_ == 0 && OnChange)
        OnChange(this);
}

int TFieldEncode::GetIndexs(int index) const
{
    const TFieldItem& item = node(index);
    switch (item.ParamType) {
    case ptIndex: return item.Index;
    // Looked up at each call, so a later SetParam takes effect without parsing the path again.
    case ptParam: return GetParam(item.Param);
    case ptNone: break;
    }
    return CUnSignedInteger;
}

TParamType TFieldEncode::GetParamType(int index) const
{
    return node(index).ParamType;
}

const TPropInfo* TFieldEncode::PropInfoFor(int index, const TDMClass& cls) const
{
    const TFieldItem& item = node(index);
    std::lock_guard lock(cacheMutex_);
    // A node remembers one class: repeated calls for it skip the lookup, while calls alternating
    // between two classes search each time.
    if (item.CachedClass != &cls) {
        item.CachedInfo = cls.FindProp(item.Name);
        item.CachedClass = &cls;
    }
    return item.CachedInfo;
}

int TFieldEncode::paramIndex(const QString& name) const
{
    // Relies on the case-blind order that parse keeps when it inserts.
    const auto at = std::lower_bound(params_.begin(), params_.end(), name,
                                     [](const TParam& p, const QString& n) { return lessNoCase(p.Name, n); });
    if (at == params_.end() || at->Name.compare(name, Qt::CaseInsensitive) != 0)
        return -1;
    return int(at - params_.begin());
}

int TFieldEncode::GetParam(const QString& name) const
{
    const int index = paramIndex(name);
    if (index < 0) {
        WriteError(CInvalidParam, {name});
        return CUnSignedInteger;
    }
    return params_[std::size_t(index)].Value;
}

void TFieldEncode::SetParam(const QString& name, int value)
{
    const int index = paramIndex(name);
    if (index < 0) {
        WriteError(CInvalidParam, {name});
        return;
    }
    params_[std::size_t(index)].Value = value;
}

QStringList TFieldEncode::GetParamNames() const
{
    QStringList names;
    for (const TParam& param : params_)
        names.append(param.Name);
    return names;
}

}  // namespace ZorControl
