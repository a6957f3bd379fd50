/*
 * Filters dataset rows by a condition given as text or put together from C++ calls. Text passes
 * through the tokenizer and a recursive-descent parser into a tree of field names and literals
 * that knows nothing of a dataset. Binding that tree to a field list replaces names with column
 * numbers and converts literals to the type of the field they meet, so bad names show up there and
 * this work is not repeated for each row. The evaluator then walks the bound tree once per row. A
 * missing tree stands for "no condition" and lets every row through, a meaning the parser, the
 * operators and BoundFilter all rely on.
 */
#include "classlib/DataSetFilter.h"

#include "classlib/DelphiFormat.h"

#include <variant>
#include <vector>

namespace classlib {

using Compare = FilterExpression::Compare;
// Contains and MatchNone have no syntax in filter texts; they come from
// FilterExpression::contains() and from negating an empty expression.
enum class NodeKind { And, Or, Not, Compare, In, Like, Contains, IsNull, MatchNone };

struct Operand {
    bool isField = false;
    QString name;      // of a field
    QVariant literal;  // QString, double or bool
};

// Children are shared and const, so combining expressions links existing trees instead of copying
// them. And and Or have two children, Not has one, and the kinds that test a value use operands
// instead.
struct FilterExpression::Node {
    NodeKind kind;
    Compare op = Compare::Equal;
    std::vector<std::shared_ptr<const Node>> children;
    // The first operand is the value tested; those after it are what it is compared with, one for
    // Compare, Like and Contains, a list for In.
    std::vector<Operand> operands;
    bool negated = false;
};

using Scalar = std::variant<std::monostate, double, QString>;

// The column is a position in the field list used for binding, so rows must hold their values in
// that same order.
struct BoundOperand {
    int column = -1;  // -1 for a literal
    FieldType type = FieldType::String;
    Scalar literal;
    bool prefixPattern = false;  // a literal 'abc*' compared for equality
};

// Mirrors FilterExpression::Node one to one; only the operands differ, being resolved and
// converted.
struct BoundFilter::Node {
    NodeKind kind;
    Compare op = Compare::Equal;
    std::vector<std::shared_ptr<const Node>> children;
    std::vector<BoundOperand> operands;
    bool negated = false;
};

namespace {

using ExprNode = FilterExpression::Node;
using ExprPtr = std::shared_ptr<const ExprNode>;

// ---- Parsing -------------------------------------------------------------------

struct Token {
    enum Type { End, Name, Text, Number, Symbol } type = End;
    QString text;
    // Counted from zero; the error messages add one.
    qsizetype position = 0;

    bool isKeyword(const char* word) const
    {
        return type == Name && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* symbol) const { return type == Symbol && text == QLatin1String(symbol); }
};

class Tokenizer {
public:
    explicit Tokenizer(QStringView text) : text_(text) {}

    // The closing End token lets the parser look at the current token without testing for the end
    // of the list.
    QList<Token> run()
    {
        QList<Token> tokens;
        for (skipBlanks(); pos_ < text_.size(); skipBlanks())
            tokens.append(next());
        tokens.append({Token::End, {}, pos_});
        return tokens;
    }

private:
    // Expects pos_ on a character that is not blank, and leaves it just behind the token.
    Token next()
    {
        const qsizetype start = pos_;
        const QChar c = text_[pos_];
        if (c == u'\'')
            return {Token::Text, quoted(u'\''), start};
        if (c == u'"')
            return {Token::Name, quoted(u'"'), start};
        if (c == u'[')
            return {Token::Name, bracketed(), start};
        // A point begins a number only if a digit follows, as in .5.
        if (c.isDigit() || (c == u'.' && peekDigit(1)))
            return {Token::Number, number(), start};
        if (isNameStart(c))
            return {Token::Name, name(), start};
        // Two-character symbols are tried first, otherwise "<=" would fall apart into "<" and "=".
        // "!=" is turned into "<>", so the parser knows a single spelling.
        for (const char* two : {"<>", "<=", ">=", "!="}) {
            if (text_.mid(pos_).startsWith(QLatin1String(two))) {
                pos_ += 2;
                return {Token::Symbol, QLatin1String(two) == QLatin1String("!=") ? QStringLiteral("<>") : QLatin1String(two), start};
            }
        }
        // The minus is a symbol of its own here; Parser::operand() joins it to the number.
        if (QStringLiteral("=<>(),-").contains(c)) {
            ++pos_;
            return {Token::Symbol, QString(c), start};
        }
        throw error(start, "unexpected character");
    }

    // Starts on the opening quote and stops behind the closing one. A doubled quote stands for
    // one: 'it''s' gives it's.
    QString quoted(QChar quote)
    {
        QString out;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] != quote) {
                out += text_[pos_];
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
                out += quote;
                ++pos_;
            } else {
                ++pos_;
                return out;
            }
        }
        throw error(pos_, "unterminated text");
    }

    // Takes everything up to the first closing bracket, so [Order Date] names a field with a blank
    // in it. There is no way to escape a bracket.
    QString bracketed()
    {
        const qsizetype end = text_.indexOf(u']', pos_);
        if (end < 0)
            throw error(pos_, "unterminated field name");
        const QString out = text_.mid(pos_ + 1, end - pos_ - 1).toString();
        pos_ = end + 1;
        return out;
    }

    // Collects characters without judging them: 1.2.3 becomes one token, which operand() refuses
    // when the conversion to double fails.
    QString number()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == u'.'))
            ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == u'e' || text_[pos_] == u'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == u'+' || text_[pos_] == u'-'))
                ++pos_;
            while (pos_ < text_.size() && text_[pos_].isDigit())
                ++pos_;
        }
        return text_.mid(start, pos_ - start).toString();
    }

    // Points belong to the name, so Orders.Id is one token and is looked up as one field name.
    QString name()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && (isNameStart(text_[pos_]) || text_[pos_].isDigit() || text_[pos_] == u'.'))
            ++pos_;
        return text_.mid(start, pos_ - start).toString();
    }

    static bool isNameStart(QChar c) { return c.isLetter() || c == u'_' || c.unicode() > 0x7F; }
    bool peekDigit(qsizetype ahead) const { return pos_ + ahead < text_.size() && text_[pos_ + ahead].isDigit(); }

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }

    DataSetError error(qsizetype at, const char* what) const
    {
        return DataSetError(QStringLiteral("Filter expression \"%1\": %2 at position %3")
                                .arg(text_, QLatin1String(what))
                                .arg(at + 1)
                                .toStdString());
    }

    // Only a view: the text has to outlive the tokenizer. The tokens own their strings and do not
    // depend on it.
    QStringView text_;
    qsizetype pos_ = 0;
};

// The result is still mutable so that the caller can fill it in; it becomes read-only once it is
// held as an ExprPtr.
std::shared_ptr<ExprNode> makeNode(NodeKind kind)
{
    auto node = std::make_shared<ExprNode>();
    node->kind = kind;
    return node;
}

ExprPtr combine(NodeKind kind, ExprPtr a, ExprPtr b)
{
    auto node = makeNode(kind);
    node->children = {std::move(a), std::move(b)};
    return node;
}

ExprPtr negate(ExprPtr a)
{
    auto node = makeNode(NodeKind::Not);
    node->children = {std::move(a)};
    return node;
}

// One method per precedence level, each calling the next tighter one: or, and, not, then a single
// condition. So a=1 or b=2 and c=3 is read as a=1 or (b=2 and c=3).
class Parser {
public:
    // Tokenizing happens here, so an unknown character or an open quote throws before any parsing
    // starts.
    explicit Parser(QStringView text) : text_(text), tokens_(Tokenizer(text).run()) {}

    ExprPtr run()
    {
        // A blank text gives no tree, which counts as a filter that passes every row.
        if (peek().type == Token::End)
            return nullptr;
        ExprPtr root = orExpression();
        // Catches leftovers such as the second condition in "a=1 b=2", which would otherwise be
        // dropped silently.
        if (peek().type != Token::End)
            throw error("unexpected text");
        return root;
    }

private:
    ExprPtr orExpression()
    {
        ExprPtr left = andExpression();
        while (peek().isKeyword("or")) {
            ++pos_;
            // Feeding the result back in as the left side groups from the left: a or b or c
            // becomes (a or b) or c.
            left = combine(NodeKind::Or, left, andExpression());
        }
        return left;
    }

    ExprPtr andExpression()
    {
        ExprPtr left = notExpression();
        while (peek().isKeyword("and")) {
            ++pos_;
            left = combine(NodeKind::And, left, notExpression());
        }
        return left;
    }

    // Binds tighter than and: "not a=1 and b=2" negates the first condition alone. Calling itself
    // allows "not not a=1".
    ExprPtr notExpression()
    {
        if (peek().isKeyword("not")) {
            ++pos_;
            return negate(notExpression());
        }
        // A parenthesis here holds a whole condition; operands cannot be put in parentheses.
        if (peek().isSymbol("(")) {
            ++pos_;
            ExprPtr inner = orExpression();
            expectSymbol(")");
            return inner;
        }
        return predicate();
    }

    ExprPtr predicate()
    {
        const Operand left = operand();
        if (peek().isKeyword("is")) {
            ++pos_;
            auto node = makeNode(NodeKind::IsNull);
            node->negated = accept("not");
            expectKeyword("null");
            node->operands = {left};
            return node;
        }
        // This not belongs to "in" or "like", as in "a not in (1, 2)", and is stored as a flag on
        // the node instead of a separate Not.
        const bool negated = accept("not");
        if (accept("in"))
            return inList(left, negated);
        if (accept("like")) {
            auto node = makeNode(NodeKind::Like);
            node->negated = negated;
            node->operands = {left, operand()};
            return node;
        }
        if (negated)
            throw error("expected in or like");
        // A comparison sign is required, so a boolean field cannot stand alone: "Active" is
        // refused, "Active = true" works.
        auto node = makeNode(NodeKind::Compare);
        node->op = comparison();
        node->operands = {left, operand()};
        return node;
    }

    ExprPtr inList(const Operand& left, bool negated)
    {
        auto node = makeNode(NodeKind::In);
        node->negated = negated;
        node->operands = {left};
        expectSymbol("(");
        // Reads one operand before looking for a comma, so "a in ()" is an error.
        do
            node->operands.push_back(operand());
        while (acceptSymbol(","));
        expectSymbol(")");
        return node;
    }

    // The tokenizer has already separated "<" from "<=", so the order of this table does not
    // matter.
    Compare comparison()
    {
        static const std::pair<const char*, Compare> symbols[] = {
            {"=", Compare::Equal}, {"<>", Compare::NotEqual}, {"<", Compare::Less},
            {">", Compare::Greater}, {"<=", Compare::LessOrEqual}, {">=", Compare::GreaterOrEqual}};
        for (const auto& [symbol, op] : symbols) {
            if (acceptSymbol(symbol))
                return op;
        }
        throw error("expected a comparison");
    }

    Operand operand()
    {
        // A sign is allowed before a number only; blanks between them do no harm, "- 5" gives -5.
        const bool minus = acceptSymbol("-");
        const Token token = tokens_[pos_];
        if (token.type == Token::Number) {
            ++pos_;
            bool ok = false;
            const double value = token.text.toDouble(&ok);
            if (!ok)
                throw error("bad number");
            return {false, {}, minus ? -value : value};
        }
        if (minus)
            throw error("expected a number");
        if (token.type == Token::Text) {
            ++pos_;
            return {false, {}, token.text};
        }
        if (token.isKeyword("true") || token.isKeyword("false")) {
            ++pos_;
            return {false, {}, token.isKeyword("true")};
        }
        // Without the test for reserved words, "a = and" would take the keyword for a field name
        // instead of reporting the missing value.
        if (token.type == Token::Name && !isReserved(token)) {
            ++pos_;
            return {true, token.text, {}};
        }
        throw error("expected a field name or a value");
    }

    static bool isReserved(const Token& token)
    {
        for (const char* word : {"and", "or", "not", "in", "like", "is", "null"}) {
            if (token.isKeyword(word))
                return true;
        }
        return false;
    }

    // Stays within the list: the parser steps past keywords, symbols and values, but not past the
    // End token.
    const Token& peek() const { return tokens_[pos_]; }

    bool accept(const char* keyword)
    {
        if (!peek().isKeyword(keyword))
            return false;
        ++pos_;
        return true;
    }

    bool acceptSymbol(const char* symbol)
    {
        if (!peek().isSymbol(symbol))
            return false;
        ++pos_;
        return true;
    }

    void expectKeyword(const char* keyword)
    {
        if (!accept(keyword))
            throw error(keyword);
    }

    void expectSymbol(const char* symbol)
    {
        // The temporary byte array lives until the end of the full expression, long enough for
        // error() to copy its text.
        if (!acceptSymbol(symbol))
            throw error(QStringLiteral("expected \"%1\"").arg(QLatin1String(symbol)).toLatin1().constData());
    }

    DataSetError error(const char* what) const
    {
        return DataSetError(QStringLiteral("Filter expression \"%1\": %2 at position %3")
                                .arg(text_, QLatin1String(what))
                                .arg(peek().position + 1)
                                .toStdString());
    }

    QStringView text_;
    QList<Token> tokens_;
    qsizetype pos_ = 0;
};

// ---- Binding --------------------------------------------------------------------

Scalar scalarOf(FieldType type, const QVariant& stored)
{
    // Null gets its own alternative and must be caught first, or it could not be told from an
    // empty text or zero.
    if (!stored.isValid())
        return std::monostate{};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob: return valueAsString(type, stored);
    // The remaining types, booleans and date-times among them, are compared as numbers.
    default: return valueAsFloat(type, stored);
    }
}

// For conditions without a field, such as 1 = 1, where no type can be borrowed. A boolean becomes
// 1 or 0.
Scalar literalScalar(const QVariant& literal)
{
    if (literal.typeId() == QMetaType::QString)
        return literal.toString();
    return literal.toDouble();
}

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::Blob;
}

class Binder {
public:
    Binder(const QList<FieldDef>& fields, FilterOptions options) : fields_(fields), options_(options) {}

    // Copies the tree from the children up. An unknown field anywhere in it throws, so no partly
    // bound filter comes out.
    std::shared_ptr<const BoundFilter::Node> bind(const ExprNode& node) const
    {
        auto bound = std::make_shared<BoundFilter::Node>();
        bound->kind = node.kind;
        bound->op = node.op;
        bound->negated = node.negated;
        for (const auto& child : node.children)
            bound->children.push_back(bind(*child));
        // The first field in the condition gives the literals their type, whichever side it is on:
        // in "5 < Price" the 5 is converted for Price.
        const int fieldColumn = firstFieldColumn(node);
        for (const Operand& operand : node.operands)
            bound->operands.push_back(bindOperand(operand, fieldColumn, node.kind));
        // Limited to the right side of "=": a trailing asterisk has no such meaning for "<>", "<"
        // or the items of an in list.
        if (node.kind == NodeKind::Compare && node.op == Compare::Equal && !options_.noPartialCompare)
            markPrefixPattern(bound->operands[1]);
        return bound;
    }

private:
    int firstFieldColumn(const ExprNode& node) const
    {
        for (const Operand& operand : node.operands) {
            if (operand.isField)
                return column(operand.name);
        }
        return -1;
    }

    BoundOperand bindOperand(const Operand& operand, int fieldColumn, NodeKind kind) const
    {
        BoundOperand bound;
        if (operand.isField) {
            bound.column = column(operand.name);
            bound.type = fields_[bound.column].type;
            return bound;
        }
        // A literal takes the type of the field it is compared with.
        if (kind == NodeKind::Like || kind == NodeKind::Contains) {
            // Pattern tests work on texts whatever the field type is, so the literal is not
            // converted to that type.
            bound.literal = literalText(operand.literal);
        } else if (fieldColumn < 0) {
            bound.literal = literalScalar(operand.literal);
        } else {
            // The literal takes the same road as a column value, to its stored form and from there
            // to a scalar, so both sides of the comparison are in the same units.
            const FieldDef& def = fields_[fieldColumn];
            bound.literal = isTextType(def.type) ? Scalar(literalText(operand.literal))
                                                 : scalarOf(def.type, storedValue(def, operand.literal));
        }
        return bound;
    }

    // Numbers are formatted by the same call that matchTexts() uses for numeric columns, so both
    // sides are spelled alike.
    static QString literalText(const QVariant& literal)
    {
        return literal.typeId() == QMetaType::Double ? formatFloat(u"", literal.toDouble()) : literal.toString();
    }

    static void markPrefixPattern(BoundOperand& right)
    {
        const QString* text = std::get_if<QString>(&right.literal);
        if (right.column < 0 && text && text->endsWith(u'*')) {
            // 'abc*' becomes the prefix abc plus the flag; '*' alone leaves an empty prefix, which
            // every text that is not null starts with. chopped() builds a new string before the
            // assignment replaces the one text points to.
            right.literal = text->chopped(1);
            right.prefixPattern = true;
        }
    }

    // Names are compared without regard to case, and the first match wins.
    int column(const QString& name) const
    {
        for (int i = 0; i < fields_.size(); ++i) {
            if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        throw DataSetError(QStringLiteral("Field '%1' not found").arg(name).toStdString());
    }

    // A reference, so the field list has to outlive the binder. The bound tree keeps column
    // numbers and types and no longer needs it.
    const QList<FieldDef>& fields_;
    FilterOptions options_;
};

// ---- Evaluation -------------------------------------------------------------------

bool wildcardMatch(QStringView text, QStringView pattern)
{
    // starP and starT remember the last wildcard and where its match may resume. For "abcbd" and
    // "a*bd", the b at index 1 fits but d fails on c; the wildcard then swallows b and c, and "bd"
    // matches the rest.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        // Tested before the plain comparison, so a wildcard in the pattern keeps its meaning even
        // if the text has the same character there.
        if (p < pattern.size() && (pattern[p] == u'%' || pattern[p] == u'*')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // Lets the last wildcard take one more character and tries again behind it. Going back
            // to earlier wildcards is unnecessary, as the last one can absorb whatever they could.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up; what remains of the pattern may only be wildcards, which match nothing
    // at all. "ab" fits "ab%" but not "abc".
    while (p < pattern.size() && (pattern[p] == u'%' || pattern[p] == u'*'))
        ++p;
    return p == pattern.size();
}

// order is negative, zero or positive, as QString::compare() returns it.
bool compareResult(int order, Compare op)
{
    switch (op) {
    case Compare::Equal: return order == 0;
    case Compare::NotEqual: return order != 0;
    case Compare::Less: return order < 0;
    case Compare::Greater: return order > 0;
    case Compare::LessOrEqual: return order <= 0;
    case Compare::GreaterOrEqual: return order >= 0;
    }
    return false;
}

// Created for a single row and keeps a reference to it, so it must not outlive that row.
class Evaluator {
public:
    Evaluator(const QVariantList& row, FilterOptions options) : row_(row), options_(options) {}

    bool eval(const BoundFilter::Node& node) const
    {
        switch (node.kind) {
        case NodeKind::And: return eval(*node.children[0]) && eval(*node.children[1]);
        case NodeKind::Or: return eval(*node.children[0]) || eval(*node.children[1]);
        // Plain two-valued logic: a comparison with null is false, so for a null a, "not (a = 1)"
        // is true while "a <> 1" is false.
        case NodeKind::Not: return !eval(*node.children[0]);
        case NodeKind::Compare: return compare(node.operands[0], node.operands[1], node.op);
        // The flag flips the finished result, so a null value passes "not in", and likewise "not
        // like" below.
        case NodeKind::In: return in(node) != node.negated;
        case NodeKind::Like: return like(node) != node.negated;
        case NodeKind::Contains: return contains(node) != node.negated;
        case NodeKind::IsNull: return std::holds_alternative<std::monostate>(value(node.operands[0])) != node.negated;
        case NodeKind::MatchNone: return false;
        }
        return false;
    }

private:
    Scalar value(const BoundOperand& operand) const
    {
        if (operand.column < 0)
            return operand.literal;
        // A row with fewer values than the field list yields an invalid variant here and so counts
        // as null.
        return scalarOf(operand.type, row_.value(operand.column));
    }

    bool compare(const BoundOperand& leftOperand, const BoundOperand& rightOperand, Compare op) const
    {
        const Scalar left = value(leftOperand);
        const Scalar right = value(rightOperand);
        // Null fits no operator, not even "<>" or equality with another null; testing for it takes
        // "is null".
        if (std::holds_alternative<std::monostate>(left) || std::holds_alternative<std::monostate>(right))
            return false;
        const QString* leftText = std::get_if<QString>(&left);
        const QString* rightText = std::get_if<QString>(&right);
        if (leftText && rightText) {
            const Qt::CaseSensitivity cs = options_.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (rightOperand.prefixPattern)
                return leftText->startsWith(*rightText, cs);
            return compareResult(leftText->compare(*rightText, cs), op);
        }
        // Reached when at least one side is a number. A text on the other side is parsed, so ' 12
        // ' equals 12. std::get cannot throw, as nulls have been dealt with above.
        const auto number = [](const Scalar& s, bool& ok) {
            if (const double* d = std::get_if<double>(&s)) {
                ok = true;
                return *d;
            }
            return std::get<QString>(s).trimmed().toDouble(&ok);
        };
        bool leftOk = false, rightOk = false;
        const double a = number(left, leftOk);
        const double b = number(right, rightOk);
        // A text that is not a number makes the condition false for every operator, "<>" included.
        if (!leftOk || !rightOk)
            return false;
        return compareResult(a < b ? -1 : a > b ? 1 : 0, op);
    }

    bool in(const BoundFilter::Node& node) const
    {
        // Starts behind the tested value. Using compare() gives the items its rules for nulls and
        // case; an empty list matches nothing.
        for (size_t i = 1; i < node.operands.size(); ++i) {
            if (compare(node.operands[0], node.operands[i], Compare::Equal))
                return true;
        }
        return false;
    }

    bool like(const BoundFilter::Node& node) const
    {
        return matchTexts(node, [this](const QString& text, const QString& pattern) {
            // wildcardMatch() compares characters exactly, so both sides are folded beforehand.
            if (options_.caseInsensitive)
                return wildcardMatch(text.toCaseFolded(), pattern.toCaseFolded());
            return wildcardMatch(text, pattern);
        });
    }

    // Looks for the text literally: "%" and "*" are ordinary characters here, unlike in like().
    bool contains(const BoundFilter::Node& node) const
    {
        const Qt::CaseSensitivity sensitivity = options_.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return matchTexts(node, [sensitivity](const QString& text, const QString& part) {
            return text.contains(part, sensitivity);
        });
    }

    // The operands as texts; false when either is null.
    template <typename Match>
    bool matchTexts(const BoundFilter::Node& node, Match match) const
    {
        const Scalar text = value(node.operands[0]);
        const Scalar pattern = value(node.operands[1]);
        if (std::holds_alternative<std::monostate>(text) || std::holds_alternative<std::monostate>(pattern))
            return false;
        const auto asText = [](const Scalar& s) {
            const QString* t = std::get_if<QString>(&s);
            return t ? *t : formatFloat(u"", std::get<double>(s));
        };
        return match(asText(text), asText(pattern));
    }

    const QVariantList& row_;
    FilterOptions options_;
};

}  // namespace

// ---- FilterExpression -------------------------------------------------------------

FilterExpression FilterExpression::parse(QStringView text)
{
    // The tree holds its own copies of names and literals, so the text need not live on after this
    // call.
    return FilterExpression(Parser(text).run());
}

// The field is not checked until binding. A text ending in an asterisk becomes a prefix match
// there, just as in a parsed filter.
FilterExpression FilterExpression::compare(const QString& field, Compare op, const QVariant& value)
{
    auto node = makeNode(NodeKind::Compare);
    node->op = op;
    node->operands = {{true, field, {}}, {false, {}, value}};
    return FilterExpression(node);
}

// An empty list is allowed here, unlike in a filter text, and gives a condition that no row meets.
FilterExpression FilterExpression::in(const QString& field, const QVariantList& values)
{
    auto node = makeNode(NodeKind::In);
    node->operands = {{true, field, {}}};
    for (const QVariant& value : values)
        node->operands.push_back({false, {}, value});
    return FilterExpression(node);
}

FilterExpression FilterExpression::like(const QString& field, const QString& pattern)
{
    auto node = makeNode(NodeKind::Like);
    node->operands = {{true, field, {}}, {false, {}, pattern}};
    return FilterExpression(node);
}

FilterExpression FilterExpression::contains(const QString& field, const QString& text)
{
    auto node = makeNode(NodeKind::Contains);
    node->operands = {{true, field, {}}, {false, {}, text}};
    return FilterExpression(node);
}

FilterExpression FilterExpression::isNull(const QString& field)
{
    auto node = makeNode(NodeKind::IsNull);
    node->operands = {{true, field, {}}};
    return FilterExpression(node);
}

// An empty expression passes every row, so and-ing with it changes nothing and the other side is
// returned as it is. That lets callers build up a filter starting from an empty one.
FilterExpression operator&&(const FilterExpression& a, const FilterExpression& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? b : a;
    return FilterExpression(combine(NodeKind::And, a.root_, b.root_));
}

// If one side passes every row, so does the whole, and the other side is dropped.
FilterExpression operator||(const FilterExpression& a, const FilterExpression& b)
{
    if (a.isEmpty() || b.isEmpty())
        return FilterExpression();
    return FilterExpression(combine(NodeKind::Or, a.root_, b.root_));
}

// The opposite of "every row" is "no row", which an empty tree cannot express, hence the MatchNone
// node. Negating that once more wraps it in a Not and passes every row again.
FilterExpression operator!(const FilterExpression& a)
{
    return FilterExpression(a.isEmpty() ? makeNode(NodeKind::MatchNone) : negate(a.root_));
}

// ---- BoundFilter ------------------------------------------------------------------

BoundFilter::BoundFilter(const FilterExpression& expression, const QList<FieldDef>& fields, FilterOptions options)
    : options_(options)
{
    // An empty expression leaves the root unset and looks up no fields, so it can be bound to any
    // field list.
    if (!expression.isEmpty())
        root_ = Binder(fields, options).bind(*expression.root());
}

bool BoundFilter::matches(const QVariantList& row) const
{
    return !root_ || Evaluator(row, options_).eval(*root_);
}

}  // namespace classlib
