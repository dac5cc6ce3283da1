// The exact area of a region or hatch: planar faces with holes in the world XY plane, kept as
// an Open CASCADE shape (a compound of faces). Values, copied deeply.
#pragma once

#include <TopoDS_Shape.hxx>

namespace cadhost {

class Shape2d {
public:
    Shape2d() = default;
    explicit Shape2d(const TopoDS_Shape& shape) : m_shape(shape) {}
    const TopoDS_Shape& occ() const { return m_shape; }
    void setOcc(const TopoDS_Shape& shape) { m_shape = shape; }
    bool isNull() const { return m_shape.IsNull(); }

private:
    TopoDS_Shape m_shape;
};

}  // namespace cadhost
