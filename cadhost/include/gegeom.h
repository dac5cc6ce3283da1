// Geometry value types (points, vectors, plane, matrix) and the growable array template.
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "arxtypes.h"

// Supplies double-based values for points, vectors, a plane and an affine matrix, plus a growable
// array that can hold them. Positions and directions are separate types: subtracting two points
// gives a vector, adding a vector to a point gives a point, and a matrix translates points but not
// vectors. The points and vectors are plain doubles without virtual functions, so the array can
// move them as raw bytes. Array growth goes through one private function that may move the
// storage, so element pointers and references hold only until the next growth.
class AcGeVector2d {
public:
    double x = 0.0, y = 0.0;
    constexpr AcGeVector2d() = default;
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}
    double length() const { return std::hypot(x, y); }
    bool operator==(const AcGeVector2d& o) const { return x == o.x && y == o.y; }
    CADHOST_API static const AcGeVector2d kXAxis;
    CADHOST_API static const AcGeVector2d kYAxis;
};

class AcGePoint2d {
public:
    double x = 0.0, y = 0.0;
    constexpr AcGePoint2d() = default;
    constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}
    double distanceTo(const AcGePoint2d& p) const { return std::hypot(p.x - x, p.y - y); }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    bool operator==(const AcGePoint2d& o) const { return x == o.x && y == o.y; }
    CADHOST_API static const AcGePoint2d kOrigin;
};

namespace AcGe {
// How a fit-point spline spaces its fit points in parameter: by the distance between them, by
// its square root, or evenly.
enum KnotParameterization {
    kChord = 0,
    kSqrtChord = 1,
    kUniform = 2,
    kCustomParameterization = 15,
    kNotDefinedKnotParam = 16
};
}  // namespace AcGe

class AcGeVector3d {
public:
    double x = 0.0, y = 0.0, z = 0.0;
    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    // The zero vector comes back unchanged, which avoids dividing by zero; callers that need unit
    // length must rule it out first. (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
    AcGeVector3d normal() const {
        const double l = length();
        return l > 0.0 ? AcGeVector3d(x / l, y / l, z / l) : *this;
    }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    // Right-handed, so the order of the operands matters: X cross Y gives (0, 0, 1), while Y cross
    // X gives (0, 0, -1). Parallel vectors give zero.
    AcGeVector3d crossProduct(const AcGeVector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    bool operator==(const AcGeVector3d& o) const { return x == o.x && y == o.y && z == o.z; }
    CADHOST_API static const AcGeVector3d kXAxis;
    CADHOST_API static const AcGeVector3d kYAxis;
    CADHOST_API static const AcGeVector3d kZAxis;
};

class AcGePoint3d {
public:
    double x = 0.0, y = 0.0, z = 0.0;
    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    double distanceTo(const AcGePoint3d& p) const {
        const double dx = p.x - x, dy = p.y - y, dz = p.z - z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    // Exact comparison of the coordinates. Computed points can differ in the last bits, and
    // isEqualTo is the test that tolerates this.
    bool operator==(const AcGePoint3d& o) const { return x == o.x && y == o.y && z == o.z; }
    // The tolerance is a distance in drawing space, not a limit per coordinate, and a distance
    // equal to it still counts as equal.
    bool isEqualTo(const AcGePoint3d& p, double tol = 1e-10) const { return distanceTo(p) <= tol; }
    CADHOST_API static const AcGePoint3d kOrigin;
};

// A plane through a point with a unit normal.
class AcGePlane {
public:
    AcGePlane() = default;
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal)
        : m_origin(origin), m_normal(normal.normal()) {}
    const AcGePoint3d& pointOnPlane() const { return m_origin; }
    const AcGeVector3d& normal() const { return m_normal; }
    CADHOST_API static const AcGePlane kXYPlane;
    CADHOST_API static const AcGePlane kYZPlane;
    CADHOST_API static const AcGePlane kZXPlane;

private:
    AcGePoint3d m_origin;
    AcGeVector3d m_normal{0.0, 0.0, 1.0};
};

// A 4x4 affine transformation, row-major; points transform as columns.
class AcGeMatrix3d {
public:
    // Starts as the identity, so a factory such as translation sets just the entries that differ.
    // The fourth column holds the translation.
    double entry[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static AcGeMatrix3d translation(const AcGeVector3d& v) {
        AcGeMatrix3d m;
        m.entry[0][3] = v.x;
        m.entry[1][3] = v.y;
        m.entry[2][3] = v.z;
        return m;
    }
    // The point counts as (x, y, z, 1), which brings in the fourth column: a translation by (5, 0,
    // 0) takes (1, 2, 3) to (6, 2, 3). The bottom row is not read, so no perspective division
    // takes place.
    AcGePoint3d apply(const AcGePoint3d& p) const {
        return {entry[0][0] * p.x + entry[0][1] * p.y + entry[0][2] * p.z + entry[0][3],
                entry[1][0] * p.x + entry[1][1] * p.y + entry[1][2] * p.z + entry[1][3],
                entry[2][0] * p.x + entry[2][1] * p.y + entry[2][2] * p.z + entry[2][3]};
    }
    // A direction has no position, so the fourth column is left out and a pure translation returns
    // the vector unchanged.
    AcGeVector3d apply(const AcGeVector3d& v) const {
        return {entry[0][0] * v.x + entry[0][1] * v.y + entry[0][2] * v.z,
                entry[1][0] * v.x + entry[1][1] * v.y + entry[1][2] * v.z,
                entry[2][0] * v.x + entry[2][1] * v.y + entry[2][2] * v.z};
    }
    CADHOST_API static const AcGeMatrix3d kIdentity;
};

// Relies on x, y and z being the first members and lying next to each other; reordering them or
// adding a virtual function would break callers that index the result from 0 to 2.
inline const double* asDblArray(const AcGePoint3d& p) {
    return &p.x;
}
inline double* asDblArray(AcGePoint3d& p) {
    return &p.x;
}
inline AcGePoint3d asPnt3d(const double* p) {
    return {p[0], p[1], p[2]};
}

// The host's growable array. Fields in order: storage, physical length, logical length and
// grow length. removeAt moves the points above the index down one slot and shortens the
// logical length; the physical length stays and the vacated top slot keeps its contents.
// Elements are trivially copyable values (points, doubles, pointers).
template <typename T>
class AcArray {
public:
    explicit AcArray(int physicalLength = 0, int growLength = 8)
        : mpArray(nullptr), mPhysicalLen(0), mLogicalLen(0), mGrowLen(growLength) {
        if (physicalLength > 0) reserve(physicalLength);
    }
    // The copy gets storage of its own, sized by its own growth steps and not by the source's
    // capacity: 10 elements with a grow length of 8 end in 16 slots.
    AcArray(const AcArray& other) : AcArray(0, other.mGrowLen) { *this = other; }
    AcArray& operator=(const AcArray& other) {
        if (this == &other) return *this;
        // Resetting the length keeps the storage already allocated, so the appends below reuse it.
        // The target also keeps its own grow length.
        setLogicalLength(0);
        for (int i = 0; i < other.mLogicalLen; ++i) append(other.mpArray[i]);
        return *this;
    }
    // Frees the storage without running element destructors, which is why elements must be
    // trivially copyable. Objects behind stored pointers stay with their owner.
    ~AcArray() { std::free(mpArray); }

    int length() const { return mLogicalLen; }
    int logicalLength() const { return mLogicalLen; }
    int physicalLength() const { return mPhysicalLen; }
    int growLength() const { return mGrowLen; }
    bool isEmpty() const { return mLogicalLen == 0; }
    const T* asArrayPtr() const { return mpArray; }
    T* asArrayPtr() { return mpArray; }

    T& operator[](int i) { return mpArray[i]; }
    const T& operator[](int i) const { return mpArray[i]; }
    T& at(int i) { return mpArray[i]; }
    const T& at(int i) const { return mpArray[i]; }
    T& first() { return mpArray[0]; }
    T& last() { return mpArray[mLogicalLen - 1]; }

    // Returns the index of the new element. Growth is by a fixed step: with the default of 8, the
    // first append allocates 8 slots and the ninth raises that to 16.
    int append(const T& value) {
        if (mLogicalLen >= mPhysicalLen) {
            // A grow length of zero or less still has to make room for one element.
            const int grow = mGrowLen > 0 ? mGrowLen : 1;
            const T copy = value;  // value may live in the storage that moves
            reserve(mPhysicalLen + grow);
            mpArray[mLogicalLen] = copy;
        } else {
            mpArray[mLogicalLen] = value;
        }
        return mLogicalLen++;
    }
    AcArray& removeAt(int index) {
        // For the last element nothing lies above it to move. With length 5 and index 1, three
        // elements move down.
        if (index < mLogicalLen - 1)
            std::memmove(mpArray + index, mpArray + index + 1,
                         sizeof(T) * static_cast<size_t>(mLogicalLen - 1 - index));
        if (mLogicalLen > 0) --mLogicalLen;
        return *this;
    }
    // On an empty array the index is -1; removeAt then moves nothing and leaves the length at 0.
    AcArray& removeLast() { return removeAt(mLogicalLen - 1); }
    AcArray& setLogicalLength(int n) {
        // Raising the length does not initialise the added slots, so they must be written before
        // they are read. Lowering it keeps the storage.
        if (n > mPhysicalLen) reserve(n);
        mLogicalLen = n;
        return *this;
    }
    AcArray& setPhysicalLength(int n) {
        reserve(n);
        return *this;
    }
    AcArray& setGrowLength(int n) {
        mGrowLen = n;
        return *this;
    }
    int find(const T& value) const {
        for (int i = 0; i < mLogicalLen; ++i)
            if (mpArray[i] == value) return i;
        return -1;
    }
    bool contains(const T& value) const { return find(value) >= 0; }

private:
    void reserve(int n) {
        // Capacity never shrinks, so setPhysicalLength with a smaller number has no effect.
        if (n <= mPhysicalLen) return;
        void* grown = std::realloc(mpArray, sizeof(T) * static_cast<size_t>(n));
        // mpArray is replaced after this check, so when allocation fails the array still owns its
        // old block and contents.
        if (!grown) throw std::bad_alloc();
        mpArray = static_cast<T*>(grown);
        mPhysicalLen = n;
    }

    T* mpArray;
    int mPhysicalLen;
    int mLogicalLen;
    int mGrowLen;
};

using AcGePoint3dArray = AcArray<AcGePoint3d>;
using AcGePoint2dArray = AcArray<AcGePoint2d>;
using AcGeDoubleArray = AcArray<double>;
using AcGeIntArray = AcArray<int>;
using AcDbVoidPtrArray = AcArray<void*>;
