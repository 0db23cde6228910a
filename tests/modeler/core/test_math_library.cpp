/*
 * Tests cMathLib in five areas. The exact error number and text for each misuse. Determinants and
 * inverses, including the empty result from Inv when it hits an unexpected failure. Products,
 * transposes, cross products and magnitudes, including arrays indexed from other than 0.
 * PrintMat's text layout. The scalar helpers. Two helpers drive the checks: expectError runs a
 * lambda and compares the thrown kelvo::Error, and expectMatrix compares a two-dimensional result
 * within 1e-12.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "modeler/core/cMathLib.h"
#include "platform/Error.h"

using namespace kelvo::modeler;

namespace {

// Runs `op`, expecting exactly the numbered error with its text.
template <typename F>
void expectError(F op, int number, const std::string& text) {
    // If op returns normally, the failure is recorded but the test continues. Any exception other
    // than kelvo::Error escapes and fails the test.
    try {
        op();
        ADD_FAILURE() << "no error, expected " << number;
    } catch (const kelvo::Error& e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), text);
    }
}

// Only the row count is asserted. Each row is read for as many entries as its list in want holds.
void expectMatrix(const MathArray& m, std::initializer_list<std::initializer_list<double>> want) {
    ASSERT_EQ(m.dimensions(), 2);
    ASSERT_EQ(m.rows(), static_cast<int>(want.size()));
    int i = 0;
    for (const auto& row : want) {
        int j = 0;
        for (double v : row) EXPECT_NEAR(m.at(i, j++), v, 1e-12) << i << "," << j - 1;
        ++i;
    }
}

// These texts are compared verbatim, including their spelling and spacing.
const std::string kTwoNull = "One or both of the matrices are null, this operation cannot be done !!";
const std::string kAssign = "In order to do this operation values must be assigned to the matrix !!";
const std::string kMismatch = "Dimensions of the two matrices do not match !";

}  // namespace

// Add and Subtract share one text but have different numbers (5005 and 5007). The null and
// unassigned cases share 5022, except Transpose, which gives 5028.
TEST(MathLibrary, ErrorTable) {
    cMathLib lib;
    const MathArray m23 = MathArray::matrix({{1, 2, 3}, {4, 5, 6}});
    const MathArray m32 = MathArray::matrix({{1, 2}, {3, 4}, {5, 6}});
    const MathArray row3 = MathArray::matrix({{1, 2, 3}});
    const MathArray none;
    expectError([&] { lib.Add(m23, m32); }, 5005, kMismatch);
    expectError([&] { lib.Subtract(m23, m32); }, 5007, kMismatch);
    expectError([&] { lib.Multiply(m23, m23); }, 5009, "Dimensions of the two matrices not suitable for multiplication !");
    expectError([&] { lib.Det(m23); }, 5011, "Matrix should be a square matrix !");
    expectError([&] { lib.Inv(m23); }, 5014, "Matrix should be a square matrix !");
    expectError([&] { lib.Inv(MathArray::matrix({{0}})); }, 5012, "Determinent equals zero, inverse can't be found !");
    expectError([&] { lib.MultiplyVectors(row3, row3); }, 5016,
                "Dimension should be (3 x 1) for both matrices in order to do cross multiplication !");
    expectError([&] { lib.VectorMagnitude(row3); }, 5018,
                "Dimension of the matrix should be (3 x 1) in order to find the vector's magnitude !");
    expectError([&] { lib.Add(m23, none); }, 5022, kTwoNull);
    expectError([&] { lib.Multiply(none, m23); }, 5022, kTwoNull);
    expectError([&] { lib.MultiplyVectors(none, row3); }, 5022, kTwoNull);
    expectError([&] { lib.Det(none); }, 5022, kAssign);
    expectError([&] { lib.VectorMagnitude(none); }, 5022, kAssign);
    expectError([&] { lib.Transpose(none); }, 5028, kAssign);
    expectError([&] { lib.ScalarMultiply(2, none); }, 5022, "Matrix was not assigned");
    // Dividing by zero reports the same number and text as a missing matrix.
    expectError([&] { lib.ScalarDivide(0, m23); }, 5022, "Matrix was not assigned");
    // An array indexed from 1 is taken as one-dimensional and then fails.
    const MathArray fromOne = MathArray::matrix(2, 2, {1, 2, 3, 4}, 1, 1);
    expectError([&] { lib.Det(fromOne); }, 5022, kAssign);
    // 1e308 + 1e308 overflows a double to infinity. The library reports this as 5022 with the
    // two-null text.
    expectError([&] { lib.Add(MathArray::matrix({{1e308}}), MathArray::matrix({{1e308}})); }, 5022, kTwoNull);
}

TEST(MathLibrary, DeterminantAndInverse) {
    cMathLib lib;
    EXPECT_EQ(lib.Det(MathArray::matrix({{7}})), 7);
    expectMatrix(lib.Inv(MathArray::matrix({{4}})), {{0.25}});
    EXPECT_EQ(lib.Det(MathArray::matrix({{0, 1}, {1, 0}})), -1);             // column exchange flips the sign
    // A zero row makes the determinant 0.
    EXPECT_EQ(lib.Det(MathArray::matrix({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}})), 0);
    expectMatrix(lib.Inv(MathArray::matrix({{0, 1}, {1, 0}})), {{0, 1}, {1, 0}});
    // Expanding along the first row gives 2·(3·2 − 2·1) − 0 + 1·(1·1 − 3·1) = 8 − 2 = 6. The check
    // allows for rounding in the computation.
    EXPECT_NEAR(lib.Det(MathArray::matrix({{2, 0, 1}, {1, 3, 2}, {1, 1, 2}})), 6, 1e-12);

    // A viewport-like 4x4: inverse times the matrix is the identity.
    const MathArray m = MathArray::matrix({{2, 0, 0, 0}, {0, -3, 0, 0}, {0, 0, 1, -0.25}, {5, 7, 0, 1}});
    // Checks inverse times matrix, which must give the identity within 1e-12 per entry.
    const MathArray product = lib.Multiply(lib.Inv(m), m);
    expectMatrix(product, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});

    // Unexpected failures give an empty result instead of an error.
    EXPECT_TRUE(lib.Inv(MathArray{}).isEmpty());
    // The same 1-based array that made Det throw 5022 gives an empty result from Inv.
    EXPECT_TRUE(lib.Inv(MathArray::matrix(2, 2, {1, 2, 3, 4}, 1, 1)).isEmpty());
}

TEST(MathLibrary, ShapesAndVectors) {
    cMathLib lib;
    const MathArray m23 = MathArray::matrix({{1, 2, 3}, {4, 5, 6}});
    const MathArray m34 = MathArray::matrix({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    // A 2x3 times a 3x4 gives a 2x4. Its last column sums each row: 1+2+3 = 6 and 4+5+6 = 15.
    expectMatrix(lib.Multiply(m23, m34), {{1, 2, 3, 6}, {4, 5, 6, 15}});
    expectMatrix(lib.Transpose(m23), {{1, 4}, {2, 5}, {3, 6}});
    expectMatrix(lib.Subtract(m23, m23), {{0, 0, 0}, {0, 0, 0}});
    expectMatrix(lib.ScalarDivide(2, m23), {{0.5, 1, 1.5}, {2, 2.5, 3}});

    // x cross y gives z, returned as a one-dimensional array.
    const MathArray cross = lib.MultiplyVectors(MathArray::vector({1, 0, 0}), MathArray::vector({0, 1, 0}));
    ASSERT_EQ(cross.dimensions(), 1);
    EXPECT_EQ(cross.at(0), 0);
    EXPECT_EQ(cross.at(1), 0);
    EXPECT_EQ(cross.at(2), 1);
    // A 3-4-5 triangle, so the magnitude is exactly 5.
    EXPECT_EQ(lib.VectorMagnitude(MathArray::vector({3, 4, 0})), 5);

    // Elements at negative indices are ignored: reading starts at index 0.
    const MathArray shifted = MathArray::matrix(3, 3, {9, 9, 9, 9, 1, 2, 9, 3, 4}, -1, -1);
    // Starting at index 0 leaves the lower-right block {{1, 2}, {3, 4}}, whose determinant is 1·4
    // − 2·3 = −2.
    EXPECT_EQ(lib.Det(shifted), -2);
    // A one-dimensional array is one column.
    expectMatrix(lib.Transpose(MathArray::vector({1, 2, 3})), {{1, 2, 3}});
    // The caller's arrays are never changed.
    MathArray a = MathArray::matrix({{0, 1}, {1, 0}});
    // The leading entry of a is zero. Any row or column exchange made in place by these calls
    // would show up in the check below.
    lib.Inv(a);
    lib.Det(a);
    expectMatrix(a, {{0, 1}, {1, 0}});
}

TEST(MathLibrary, PrintMatAlignsColumns) {
    cMathLib lib;
    // Each value is printed with four decimals. Rows are separated by CRLF, with none after the
    // last row.
    EXPECT_EQ(lib.PrintMat(MathArray::matrix({{1, -2}, {10, 3}})),
              "    1.0000     -2.0000\r\n  10.0000      3.0000");
    // An empty array throws instead of printing nothing.
    EXPECT_THROW(lib.PrintMat(MathArray{}), kelvo::Error);
}

TEST(MathLibrary, ScalarFunctions) {
    cMathLib lib;
    const double pi = std::acos(-1.0);
    EXPECT_DOUBLE_EQ(lib.PI(), pi);
    EXPECT_DOUBLE_EQ(lib.atan2(-1, 0), -pi / 2);
    // atan2(0, 0) gives 0 rather than throwing.
    EXPECT_EQ(lib.atan2(0, 0), 0);
    // A negative second argument moves the result into the left half-plane: pi, then 3pi/4 and
    // −3pi/4.
    EXPECT_DOUBLE_EQ(lib.atan2(0, -1), pi);
    EXPECT_DOUBLE_EQ(lib.atan2(1, -1), 3 * pi / 4);
    EXPECT_DOUBLE_EQ(lib.atan2(-1, -1), -3 * pi / 4);
    EXPECT_NEAR(lib.asin(1), pi / 2, 1e-12);
    EXPECT_NEAR(lib.asin(0.5), pi / 6, 1e-12);
    EXPECT_NEAR(lib.acos(0.5), pi / 3, 1e-12);
    // acos(1) throws, even though acos(0.5) works and 1 is in the mathematical domain. acos(2)
    // throws as well.
    EXPECT_THROW(lib.acos(1), kelvo::Error);
    EXPECT_THROW(lib.acos(2), kelvo::Error);
    EXPECT_EQ(lib.max(2, 3), 3);
    EXPECT_EQ(lib.min(2, 3), 2);
    // Equal arguments: max gives x, min gives y (visible with signed zeros).
    EXPECT_TRUE(std::signbit(lib.max(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(lib.min(-0.0, 0.0)));
}
