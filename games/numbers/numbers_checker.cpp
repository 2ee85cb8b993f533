#include "games/numbers/numbers_checker.h"

#include <array>
#include <limits>

namespace numbers {

namespace {

constexpr int kMaxText = 15;
constexpr char kMarker = '$';
constexpr int kStackPlaces = 16;  // a side of 15 characters pushes at most 15 entries

// The working state of one call. The work text needs 16 characters: a row text of 15 and the
// end marker. Positions count from 1; the array has room for a marker beyond every position
// the parser can look at.
struct Machine {
    std::array<char, kMaxText + 3> work{};
    int position = 1;
    std::array<char, kStackPlaces> ops{};
    int opCount = 0;
    std::array<int32_t, kStackPlaces> values{};
    int valueCount = 0;
    uint16_t bonus = 0;
    bool divisionByZero = false;  // per side

    char At() const { return work[static_cast<size_t>(position)]; }
    char After() const { return work[static_cast<size_t>(position + 1)]; }
    void PushOp(char op) {
        if (opCount < kStackPlaces) ops[static_cast<size_t>(opCount++)] = op;
    }
    void PushValue(int32_t v) {
        if (valueCount < kStackPlaces) values[static_cast<size_t>(valueCount++)] = v;
    }
    char TopOp() const { return opCount > 0 ? ops[static_cast<size_t>(opCount - 1)] : '\0'; }
    void AddBonus(uint16_t points) { bonus = static_cast<uint16_t>(bonus + points); }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two's complement wrap-around, written out so that no signed operation can overflow.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
int32_t Sum(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Difference(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Product(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t Negation(int32_t a) { return Wrap(0u - static_cast<uint32_t>(a)); }
int32_t Quotient(int32_t a, int32_t b) {  // b is not 0; truncated toward zero
    if (a == std::numeric_limits<int32_t>::min() && b == -1) return a;
    return a / b;
}

bool ParseExpression(Machine& m);

bool ParseSign(Machine& m) {
    if ((m.At() == '+' || m.At() == '-') && IsDigit(m.After())) {
        m.PushOp(m.At());
        ++m.position;
        return true;
    }
    return false;
}

bool ParseNumber(Machine& m) {
    if (!IsDigit(m.At())) return false;
    uint64_t value = 0;
    while (IsDigit(m.At())) {  // at most 15 digits: no overflow in 64 bits
        value = value * 10 + static_cast<uint64_t>(m.At() - '0');
        ++m.position;
    }
    if (value > 0x7FFFFFFFu) return false;
    m.PushValue(static_cast<int32_t>(value));
    return true;
}

bool ParseMulOp(Machine& m) {
    if (m.At() != '*' && m.At() != '/') return false;
    m.PushOp(m.At());
    ++m.position;
    m.AddBonus(100);
    return true;
}

bool ParseAddOp(Machine& m) {
    if (m.At() != '+' && m.At() != '-') return false;
    m.PushOp(m.At());
    ++m.position;
    m.AddBonus(50);
    return true;
}

bool ParseFactor(Machine& m) {
    if (ParseNumber(m)) return true;
    if (m.At() != '(') return false;
    ++m.position;
    if (!ParseExpression(m) || m.At() != ')') return false;
    ++m.position;
    m.AddBonus(1000);
    return true;
}

// The top two operands combined with the top operator; false for a zero divisor, which pops
// the divisor and the operator all the same. The stacks always hold what a combine needs after
// a successful operand; the test only keeps a malformed state from reading outside them.
bool Combine(Machine& m) {
    if (m.valueCount < 2 || m.opCount < 1) return false;
    const int32_t a = m.values[static_cast<size_t>(m.valueCount - 2)];
    const int32_t b = m.values[static_cast<size_t>(m.valueCount - 1)];
    const char op = m.TopOp();
    bool ok = true;
    int32_t result = a;
    switch (op) {
        case '*': result = Product(a, b); break;
        case '/':
            if (b == 0) {
                ok = false;
                m.divisionByZero = true;
            } else {
                result = Quotient(a, b);
            }
            break;
        case '+': result = Sum(a, b); break;
        case '-': result = Difference(a, b); break;
        default: break;
    }
    m.values[static_cast<size_t>(m.valueCount - 2)] = result;
    --m.valueCount;
    --m.opCount;
    return ok;
}

bool ParseTerm(Machine& m) {
    if (!ParseFactor(m)) return false;
    bool ok = true;
    while (ParseMulOp(m)) {
        if (ParseFactor(m)) {
            ok = true;
            if (!Combine(m)) ok = false;
        } else {
            ok = false;  // the operator stays on the stack
        }
    }
    return ok;
}

bool ParseExpression(Machine& m) {
    if (ParseSign(m)) {
        if (!ParseTerm(m)) return false;
        if (m.TopOp() == '-' && m.valueCount > 0)
            m.values[static_cast<size_t>(m.valueCount - 1)] = Negation(m.values[static_cast<size_t>(m.valueCount - 1)]);
        if (m.opCount > 0) --m.opCount;
    } else if (!ParseTerm(m)) {
        return false;
    }
    bool ok = true;
    while (ParseAddOp(m)) {
        if (ParseTerm(m)) {
            ok = true;
            Combine(m);
        } else {
            ok = false;
        }
    }
    return ok;
}

// One side parsed from position start with empty stacks; value holds it when it is valid.
bool ParseSide(Machine& m, int start, int32_t& value) {
    m.position = start;
    m.opCount = 0;
    m.valueCount = 0;
    m.divisionByZero = false;
    const bool parsed = ParseExpression(m);
    if (!parsed || m.At() != kMarker || m.opCount != 0 || m.valueCount != 1 || m.divisionByZero) return false;
    value = m.values[0];
    return true;
}

bool IsRelation(char c) { return c == '#' || c == '<' || c == '=' || c == '>'; }

bool Holds(char relation, int32_t left, int32_t right) {
    switch (relation) {
        case '=': return left == right;
        case '>': return left > right;
        case '<': return left < right;
        default: return left != right;
    }
}

int32_t RelationPoints(char relation) {
    switch (relation) {
        case '=': return 200;
        case '#': return 10;
        default: return 15;
    }
}

}  // namespace

bool CheckRelation(std::string_view text, uint8_t& length, int32_t& points) {
    length = 0;
    points = 0;
    if (text.size() > static_cast<size_t>(kMaxText)) text = text.substr(0, kMaxText);
    const int textLength = static_cast<int>(text.size());
    Machine m;
    m.work.fill(kMarker);
    for (int i = 0; i < textLength; ++i) m.work[static_cast<size_t>(i + 1)] = text[static_cast<size_t>(i)];
    int p = 0;
    for (int i = 1; i <= textLength && p == 0; ++i) {
        if (IsRelation(m.work[static_cast<size_t>(i)])) p = i;
    }
    if (p == 0) return false;
    const char relation = m.work[static_cast<size_t>(p)];
    m.work[static_cast<size_t>(p)] = kMarker;
    int32_t left = 0;
    if (!ParseSide(m, 1, left)) return false;
    bool found = false;
    int k = textLength - p;
    for (; k >= 0; --k) {
        int32_t right = 0;
        if (ParseSide(m, p + 1, right) && Holds(relation, left, right)) {
            found = true;
            break;
        }
        m.work[static_cast<size_t>(p + k)] = kMarker;
    }
    if (!found) return false;
    points = RelationPoints(relation) + m.bonus;
    length = static_cast<uint8_t>(p + k);
    return true;
}

}  // namespace numbers
