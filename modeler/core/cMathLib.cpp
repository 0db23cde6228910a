/*
 * Provides a bounds-checked one- or two-dimensional array and matrix operations on it. Each
 * cMathLib operation copies its arguments through toWorkingMatrix into a Work matrix. It computes
 * with every arithmetic step passed through checked or divide, then turns the result back into a
 * 0-based matrix with resultOf. Internal failures are thrown only as the local Failure and
 * SizeFailure types. guarded maps these to one numbered kelvo::Error, while Inv and PrintMat
 * handle failures themselves.
 */
#include "modeler/core/cMathLib.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/Error.h"

namespace kelvo::modeler {

namespace {

constexpr const char* kSource = "cMathLib";
constexpr int kMaxCount = 32767;  // sizes are 16-bit counts

// Any failure inside an operation body; the operation turns it into its own error.
struct Failure {};
// A size condition of the operation itself.
struct SizeFailure {};

// Error 9 is the only error MathArray raises itself; PrintMat also uses it for an unreadable
// argument.
[[noreturn]] void subscriptOutOfRange() { kelvo::raise(9, kSource, "Subscript out of range"); }

// Every floating-point result is checked: overflow or an undefined result fails.
double checked(double v) {
    if (!std::isfinite(v)) throw Failure{};
    return v;
}
// An exact zero divisor fails even when the numerator is zero as well; checked then catches an
// overflowing quotient.
double divide(double a, double b) {
    if (b == 0.0) throw Failure{};
    return checked(a / b);
}

// The working matrix: (0,0) rows, (0,1) columns, values at 1-based positions.
struct Work {
    int r = 0, c = 0;
    std::vector<double> v;  // (r+1) x (c+1)
    Work(int rows, int cols) : r(rows), c(cols), v(static_cast<std::size_t>(rows + 1) * (cols + 1), 0.0) {}
    // Element (i, j) sits at i * (c + 1) + j with no bounds check. Row 0 and column 0 are padding,
    // apart from the sizes held as doubles in (0,0) and (0,1).
    double& operator()(int i, int j) { return v[static_cast<std::size_t>(i) * (c + 1) + j]; }
    double operator()(int i, int j) const { return v[static_cast<std::size_t>(i) * (c + 1) + j]; }
};

// Tests the dimension count and every bound before touching the array, so probing a
// one-dimensional or non-zero-based argument raises nothing.
bool readable2D(const MathArray& m, int i, int j) {
    return m.dimensions() == 2 && i >= m.lower(1) && i <= m.upper(1) && j >= m.lower(2) && j <= m.upper(2);
}

// Copies an argument: a two-dimensional array is read from index 0 on; anything
// whose (0,0) cannot be read is taken as one-dimensional and must start at 0.
Work toWorkingMatrix(const MathArray& m) {
    if (m.dimensions() == 0) throw Failure{};
    if (readable2D(m, 0, 0)) {
        // Rows and columns run from index 0 up to the upper bound, and elements below index 0 are
        // never read. Example: bounds 0..2 by 0..1 give a 3 x 2 working matrix.
        const int r = m.upper(1) + 1;
        const int c = m.upper(2) + 1;
        if (r > kMaxCount || c > kMaxCount) throw Failure{};
        Work w(r, c);
        w(0, 0) = r;
        w(0, 1) = c;
        for (int i = 1; i <= r; ++i)
            for (int j = 1; j <= c; ++j) w(i, j) = m.at(i - 1, j - 1);
        return w;
    }
    const int r = m.upper(1) + 1;
    // A two-dimensional array whose lower bound is above 0 also lands here and fails the dimension
    // test. An empty vector also fails, through r < 1.
    if (m.dimensions() != 1 || r > kMaxCount || r < 1 || m.lower(1) > 0) throw Failure{};
    // A vector becomes an r x 1 column, so a three-element vector meets the 3 x 1 tests of
    // MultiplyVectors and VectorMagnitude.
    Work w(r, 1);
    w(0, 0) = r;
    w(0, 1) = 1;
    for (int i = 1; i <= r; ++i) w(i, 1) = m.at(i - 1);
    return w;
}

// Always yields a two-dimensional matrix with both lower bounds 0, whatever bounds the arguments
// had.
MathArray resultOf(const Work& w) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(w.r) * w.c);
    for (int i = 1; i <= w.r; ++i)
        for (int j = 1; j <= w.c; ++j) values.push_back(w(i, j));
    return MathArray::matrix(w.r, w.c, std::move(values));
}

// Runs `body` and reports exactly one numbered error: `sizeNumber`/`sizeText`
// for its size condition, `otherNumber`/`otherText` for anything else.
template <typename F>
auto guarded(F body, int sizeNumber, const char* sizeText, int otherNumber, const char* otherText) {
    // catch (...) sees every exception, so an error raised inside body, such as error 9, leaves as
    // otherNumber instead.
    try {
        return body();
    } catch (const SizeFailure&) {
        kelvo::raise(sizeNumber, kSource, sizeText);
    } catch (...) {
        kelvo::raise(otherNumber, kSource, otherText);
    }
}

constexpr const char* kTwoMatrixText = "One or both of the matrices are null, this operation cannot be done !!";
constexpr const char* kAssignText = "In order to do this operation values must be assigned to the matrix !!";
constexpr const char* kNotAssigned = "Matrix was not assigned";
constexpr const char* kMismatch = "Dimensions of the two matrices do not match !";
constexpr const char* kSquare = "Matrix should be a square matrix !";

template <typename Op>
MathArray elementWise(const Work& a, Op op) {
    // op receives 1-based indices and reads its own operands; the shape comes from a alone, so
    // callers check sizes first.
    Work out(a.r, a.c);
    for (int i = 1; i <= a.r; ++i)
        for (int j = 1; j <= a.c; ++j) out(i, j) = op(i, j);
    return resultOf(out);
}

// Gaussian elimination with a column exchange on exact zeros.
double determinant(const Work& w) {
    if (w.r != w.c) throw SizeFailure{};
    const int n = w.r;
    Work a = w;
    double d = 1;
    for (int k = 1; k <= n; ++k) {
        // On a zero pivot it searches row k to the right for a non-zero entry. It swaps that
        // column with column k from row k down and negates the sign; rows above k are finished and
        // no longer read. Example [[0,1],[1,0]]: the columns swap, d = -1, and pivots 1 and 1 give
        // -1.
        if (a(k, k) == 0) {
            int j = k;
            while (a(k, j) == 0 && j < n) ++j;
            if (a(k, j) == 0) return 0;
            for (int i = k; i <= n; ++i) std::swap(a(i, j), a(i, k));
            d = -d;
        }
        const double p = a(k, k);
        d = checked(d * p);
        // Only entries right of and below the pivot are updated; column k below the pivot is left
        // alone because later steps never read it.
        if (k < n)
            for (int i = k + 1; i <= n; ++i)
                for (int j = k + 1; j <= n; ++j)
                    a(i, j) = checked(a(i, j) - checked(divide(a(k, j), p) * a(i, k)));
    }
    return d;
}

std::string formatElement(double v) {
    char buf[400];  // fixed notation of the largest double
    // to_chars in fixed notation with 4 decimals ignores the locale: 1.5 prints as 1.5000 and -2
    // as -2.0000.
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr;
    return std::string(buf, end);
}

}  // namespace

// ---- MathArray ----

MathArray MathArray::vector(std::vector<double> values, int lower) {
    MathArray a;
    a.dims_ = 1;
    a.lower1_ = lower;
    a.count1_ = static_cast<int>(values.size());
    a.data_ = std::move(values);
    return a;
}

MathArray MathArray::matrix(int rows, int cols, std::vector<double> rowMajor, int rowLower, int colLower) {
    MathArray a;
    a.dims_ = 2;
    a.lower1_ = rowLower;
    a.count1_ = rows;
    a.lower2_ = colLower;
    a.count2_ = cols;
    // Storage is padded with zeros or cut to rows * cols, so a short value list is accepted.
    rowMajor.resize(static_cast<std::size_t>(rows) * cols, 0.0);
    a.data_ = std::move(rowMajor);
    return a;
}

MathArray MathArray::matrix(std::initializer_list<std::initializer_list<double>> rows) {
    const int r = static_cast<int>(rows.size());
    // The first row sets the width; shorter later rows are padded with zeros.
    const int c = r == 0 ? 0 : static_cast<int>(rows.begin()->size());
    std::vector<double> values;
    for (const auto& row : rows) {
        values.insert(values.end(), row.begin(), row.end());
        values.resize(values.size() + (c - row.size()), 0.0);
    }
    return matrix(r, c, std::move(values));
}

int MathArray::lower(int dim) const {
    if (dim == 1 && dims_ >= 1) return lower1_;
    if (dim == 2 && dims_ == 2) return lower2_;
    subscriptOutOfRange();
}

int MathArray::upper(int dim) const {
    if (dim == 1 && dims_ >= 1) return lower1_ + count1_ - 1;
    if (dim == 2 && dims_ == 2) return lower2_ + count2_ - 1;
    subscriptOutOfRange();
}

double MathArray::at(int i) const {
    if (dims_ != 1 || i < lower1_ || i >= lower1_ + count1_) subscriptOutOfRange();
    return data_[static_cast<std::size_t>(i - lower1_)];
}

double MathArray::at(int i, int j) const {
    if (dims_ != 2 || i < lower1_ || i >= lower1_ + count1_ || j < lower2_ || j >= lower2_ + count2_)
        subscriptOutOfRange();
    // Row-major offset from the lower bounds; example: bounds starting at 1 and count2_ 3, so
    // at(2, 3) reads data_[5].
    return data_[static_cast<std::size_t>(i - lower1_) * count2_ + (j - lower2_)];
}

double& MathArray::at(int i, int j) {
    if (dims_ != 2 || i < lower1_ || i >= lower1_ + count1_ || j < lower2_ || j >= lower2_ + count2_)
        subscriptOutOfRange();
    return data_[static_cast<std::size_t>(i - lower1_) * count2_ + (j - lower2_)];
}

// ---- cMathLib ----

MathArray cMathLib::Add(const MathArray& Mat_1, const MathArray& Mat_2) const {
    // Mismatched sizes raise 5005; an unreadable argument or a non-finite sum raises 5022.
    return guarded([&] {
        const Work a = toWorkingMatrix(Mat_1), b = toWorkingMatrix(Mat_2);
        if (a.r != b.r || a.c != b.c) throw SizeFailure{};
        return elementWise(a, [&](int i, int j) { return checked(a(i, j) + b(i, j)); });
    }, 5005, kMismatch, 5022, kTwoMatrixText);
}

// As in Add, but mismatched sizes raise 5007.
MathArray cMathLib::Subtract(const MathArray& Mat_1, const MathArray& Mat_2) const {
    return guarded([&] {
        const Work a = toWorkingMatrix(Mat_1), b = toWorkingMatrix(Mat_2);
        if (a.r != b.r || a.c != b.c) throw SizeFailure{};
        return elementWise(a, [&](int i, int j) { return checked(a(i, j) - b(i, j)); });
    }, 5007, kMismatch, 5022, kTwoMatrixText);
}

MathArray cMathLib::Multiply(const MathArray& Mat_1, const MathArray& Mat_2) const {
    return guarded([&] {
        const Work a = toWorkingMatrix(Mat_1), b = toWorkingMatrix(Mat_2);
        // Inner sizes must agree (5009). The result is a.r x b.c, and each entry is a running sum
        // checked after every term.
        if (a.c != b.r) throw SizeFailure{};
        Work out(a.r, b.c);
        for (int i = 1; i <= a.r; ++i)
            for (int j = 1; j <= b.c; ++j) {
                double sum = 0;
                for (int k = 1; k <= a.c; ++k) sum = checked(sum + checked(a(i, k) * b(k, j)));
                out(i, j) = sum;
            }
        return resultOf(out);
    }, 5009, "Dimensions of the two matrices not suitable for multiplication !", 5022, kTwoMatrixText);
}

double cMathLib::Det(const MathArray& Mat) const {
    // A non-square matrix raises 5011; any other failure, including an overflowing product, raises
    // 5022.
    return guarded([&] { return determinant(toWorkingMatrix(Mat)); }, 5011, kSquare, 5022, kAssignText);
}

MathArray cMathLib::Inv(const MathArray& Mat) const {
    Work a(0, 0);
    double det = 0;
    // Only a kelvo::Error passes through, such as 5014 for a non-square matrix. An unreadable
    // argument or an overflow in the determinant returns an empty array instead.
    try {
        a = toWorkingMatrix(Mat);
        if (a.r != a.c) kelvo::raise(5014, kSource, kSquare);
        det = determinant(a);
    } catch (const kelvo::Error&) {
        throw;
    } catch (...) {
        return MathArray{};
    }
    // A singular matrix is refused before elimination with 5012.
    if (det == 0) kelvo::raise(5012, kSource, "Determinent equals zero, inverse can't be found !");

    const int n = a.r;
    try {
        // Gauss-Jordan elimination by columns: each column operation on a is repeated on e, which
        // starts as the identity. Once a has become the identity, e holds the inverse.
        Work e(n, n);
        for (int i = 1; i <= n; ++i) e(i, i) = 1;
        for (int k = 1; k <= n; ++k) {
            // When a pivot is below 1e-10 in size, the first later column whose row-k entry
            // exceeds 1e-10 is added to column k, in both a and e.
            if (std::fabs(a(k, k)) < 1e-10) {
                for (int j = k + 1; j <= n; ++j) {
                    if (std::fabs(a(k, j)) > 1e-10) {
                        for (int i = 1; i <= n; ++i) {
                            a(i, k) = checked(a(i, j) + a(i, k));
                            e(i, k) = checked(e(i, j) + e(i, k));
                        }
                        break;
                    }
                }
            }
            // Column k is scaled so its pivot becomes 1. Its multiples are then subtracted from
            // every other column to zero row k there.
            const double p = divide(1.0, a(k, k));
            for (int i = 1; i <= n; ++i) {
                a(i, k) = checked(p * a(i, k));
                e(i, k) = checked(p * e(i, k));
            }
            for (int j = 1; j <= n; ++j) {
                if (j == k) continue;
                const double f = a(k, j);
                for (int i = 1; i <= n; ++i) {
                    a(i, j) = checked(a(i, j) - checked(f * a(i, k)));
                    e(i, j) = checked(e(i, j) - checked(f * e(i, k)));
                }
            }
        }
        return resultOf(e);
    } catch (...) {
        return MathArray{};
    }
}

MathArray cMathLib::MultiplyVectors(const MathArray& Mat_1, const MathArray& Mat_2) const {
    return guarded([&] {
        const Work a = toWorkingMatrix(Mat_1), b = toWorkingMatrix(Mat_2);
        // Both arguments must be 3 x 1 (5016). The cross product comes back as a one-dimensional
        // vector from index 0, unlike the other matrix results.
        if (a.r != 3 || a.c != 1 || b.r != 3 || b.c != 1) throw SizeFailure{};
        return MathArray::vector({checked(a(2, 1) * b(3, 1) - a(3, 1) * b(2, 1)),
                                  checked(a(3, 1) * b(1, 1) - a(1, 1) * b(3, 1)),
                                  checked(a(1, 1) * b(2, 1) - a(2, 1) * b(1, 1))});
    }, 5016, "Dimension should be (3 x 1) for both matrices in order to do cross multiplication !", 5022,
       kTwoMatrixText);
}

double cMathLib::VectorMagnitude(const MathArray& Mat) const {
    return guarded([&] {
        const Work a = toWorkingMatrix(Mat);
        // Requires 3 x 1 (5018); the square root is taken of the checked sum of squares.
        if (a.r != 3 || a.c != 1) throw SizeFailure{};
        return checked(std::sqrt(checked(a(1, 1) * a(1, 1) + a(2, 1) * a(2, 1) + a(3, 1) * a(3, 1))));
    }, 5018, "Dimension of the matrix should be (3 x 1) in order to find the vector's magnitude !", 5022,
       kAssignText);
}

MathArray cMathLib::Transpose(const MathArray& Mat) const {
    return guarded([&] {
        const Work a = toWorkingMatrix(Mat);
        // Row 0 of t gets the swapped sizes. Transpose has no size condition, so both failure
        // paths raise 5028.
        Work t(a.c, a.r);
        t(0, 0) = a.c;
        if (a.r >= 1) t(0, 1) = a.r;
        for (int i = 1; i <= a.r; ++i)
            for (int j = 1; j <= a.c; ++j) t(j, i) = a(i, j);
        return resultOf(t);
    }, 5028, kAssignText, 5028, kAssignText);
}

MathArray cMathLib::ScalarMultiply(double value, const MathArray& Mat) const {
    return guarded([&] {
        const Work a = toWorkingMatrix(Mat);
        return elementWise(a, [&](int i, int j) { return checked(a(i, j) * value); });
    }, 5022, kNotAssigned, 5022, kNotAssigned);
}

MathArray cMathLib::ScalarDivide(double value, const MathArray& Mat) const {
    return guarded([&] {
        const Work a = toWorkingMatrix(Mat);
        // A zero value fails in divide and raises 5022, as does any overflow.
        return elementWise(a, [&](int i, int j) { return divide(a(i, j), value); });
    }, 5022, kNotAssigned, 5022, kNotAssigned);
}

std::string cMathLib::PrintMat(const MathArray& Mat_1) const {
    Work a(0, 0);
    try {
        // An unreadable argument raises error 9 here instead of a number in the 5000 range.
        a = toWorkingMatrix(Mat_1);
    } catch (const Failure&) {
        subscriptOutOfRange();
    }
    std::vector<std::vector<std::string>> texts(a.r + 1, std::vector<std::string>(a.c + 1));
    for (int i = 1; i <= a.r; ++i)
        for (int j = 1; j <= a.c; ++j) texts[i][j] = formatElement(a(i, j));

    // Column width is the longest text, plus one when the first text of that length is negative.
    // Example: 1.5000 and -2.0000 give width 8.
    std::vector<int> width(a.c + 1, 0);
    for (int j = 1; j <= a.c; ++j) {
        std::size_t longest = 0;
        bool firstLongestNegative = false;
        for (int i = 1; i <= a.r; ++i) {
            if (texts[i][j].size() > longest) {
                longest = texts[i][j].size();
                firstLongestNegative = texts[i][j].front() == '-';
            }
        }
        width[j] = static_cast<int>(longest) + (firstLongestNegative ? 1 : 0);
    }

    std::string out;
    for (int i = 1; i <= a.r; ++i) {
        if (i > 1) out += "\r\n";
        for (int j = 1; j <= a.c; ++j) {
            const std::string& t = texts[i][j];
            const int len = static_cast<int>(t.size());
            // Filler adds two spaces per missing character, plus one for a negative text, and two
            // more spaces lead every entry. With width 8, 1.5000 gets 4 + 2 spaces and -2.0000
            // gets 3 + 2, so both entries take 12 characters.
            int filler = 0;
            if (t.front() == '-') {
                if (width[j] >= len) filler = 2 * (width[j] - len) + 1;
            } else if (width[j] > len) {
                filler = 2 * (width[j] - len);
            }
            out.append(static_cast<std::size_t>(filler) + 2, ' ');
            out += t;
        }
    }
    return out;
}

double cMathLib::PI() const { return 4.0 * std::atan(1.0); }

double cMathLib::atan2(double y, double x) const {
    const double pi = PI();
    // x = 0 gives +-pi/2, or 0 at the origin.
    if (x == 0) return y > 0 ? pi / 2 : (y < 0 ? -pi / 2 : 0.0);
    const double t = std::atan(std::fabs(y) / std::fabs(x));
    if (x > 0) return y > 0 ? t : (y < 0 ? -t : 0.0);
    // Left half-plane: pi - t above the axis, t - pi below it, and pi on the negative x axis, so
    // results lie in (-pi, pi]. Example (1, -1): t = pi/4, result 3pi/4.
    return y > 0 ? pi - t : (y < 0 ? t - pi : pi);
}

double cMathLib::asin(double x) const {
    // The 1e-200 keeps the divisor non-zero at +-1, where the quotient grows very large and atan
    // gives about +-pi/2. fabs keeps |x| > 1 from taking the square root of a negative number.
    return std::atan(x / (std::sqrt(std::fabs(1 - x * x)) + 1e-200));
}

double cMathLib::acos(double x) const {
    const double q = 1 - x * x;
    // |x| > 1 raises 5 and |x| = 1 raises 11, so only -1 < x < 1 returns. The result is pi/2 -
    // atan(x / sqrt(1 - x*x)), which gives pi/2 for x = 0.
    if (q < 0) kelvo::raise(5, kSource, "Invalid procedure call or argument");
    const double root = std::sqrt(q);
    if (root == 0) kelvo::raise(11, kSource, "Division by zero");
    return std::atan(-x / root) + 2 * std::atan(1.0);
}

}  // namespace kelvo::modeler
