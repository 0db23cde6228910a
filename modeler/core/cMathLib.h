#pragma once
// General matrix and vector arithmetic on double arrays of any size, with a few
// scalar helpers. Stateless: every operation copies its arguments into a working
// matrix (sizes in row 0, values at 1-based positions) and returns a new result.
// Failures are kelvo::Error with the fixed numbers 5005..5028; Inv alone answers
// its unexpected failures with an empty array, which callers must test.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::modeler {

// A double array as the original runtime had them: never dimensioned, one- or
// two-dimensional, each dimension with its own lower and upper bound.
class MathArray {
public:
    MathArray() = default;  // never dimensioned: no storage
    static MathArray vector(std::vector<double> values, int lower = 0);
    static MathArray matrix(int rows, int cols, std::vector<double> rowMajor, int rowLower = 0, int colLower = 0);
    static MathArray matrix(std::initializer_list<std::initializer_list<double>> rows);

    int dimensions() const { return dims_; }
    bool isEmpty() const { return dims_ == 0; }
    int lower(int dim) const;
    int upper(int dim) const;
    int rows() const { return dims_ == 0 ? 0 : upper(1) - lower(1) + 1; }
    int cols() const { return dims_ == 2 ? upper(2) - lower(2) + 1 : (dims_ == 1 ? 1 : 0); }

    // Element access by the array's own indices; out of range raises error 9.
    double at(int i) const;
    double at(int i, int j) const;
    double& at(int i, int j);

private:
    int dims_ = 0;
    int lower1_ = 0, count1_ = 0, lower2_ = 0, count2_ = 0;
    std::vector<double> data_;
};

class cMathLib {
public:
    MathArray Add(const MathArray& Mat_1, const MathArray& Mat_2) const;
    MathArray Subtract(const MathArray& Mat_1, const MathArray& Mat_2) const;
    MathArray Multiply(const MathArray& Mat_1, const MathArray& Mat_2) const;
    double Det(const MathArray& Mat) const;
    // Empty result (isEmpty()) on any failure other than 5012 and 5014.
    MathArray Inv(const MathArray& Mat) const;
    MathArray MultiplyVectors(const MathArray& Mat_1, const MathArray& Mat_2) const;
    double VectorMagnitude(const MathArray& Mat) const;
    MathArray Transpose(const MathArray& Mat) const;
    MathArray ScalarMultiply(double value, const MathArray& Mat) const;
    MathArray ScalarDivide(double value, const MathArray& Mat) const;
    std::string PrintMat(const MathArray& Mat_1) const;

    double max(double x, double y) const { return x >= y ? x : y; }
    double min(double x, double y) const { return x >= y ? y : x; }
    double atan2(double y, double x) const;
    double PI() const;
    double asin(double x) const;
    double acos(double x) const;
};

}  // namespace kelvo::modeler
