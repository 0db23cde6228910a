#pragma once
// A 4x4 matrix of single-precision reals indexed 1 to 4, points as row vectors multiplied on
// the left: translation lives in row 4, the perspective term in (3, 4).
namespace kelvo {

struct Matrix4 {
    float m[4][4] = {};

    float& operator()(int row, int column) { return m[row - 1][column - 1]; }
    float operator()(int row, int column) const { return m[row - 1][column - 1]; }

    static Matrix4 identity() {
        Matrix4 r;
        for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
        return r;
    }
};

}  // namespace kelvo
