// Pieces the entity classes share: extents of edges, explode into curves, cloning.
#pragma once

#include <vector>

#include <TopoDS_Edge.hxx>

#include "dbentities.h"

namespace cadhost {

// The 3-D box of the edges; eInvalidInput (extents untouched) for none.
Acad::ErrorStatus extentsOfEdges(const std::vector<TopoDS_Edge>& edges, AcDbExtents& extents);

// Host curves for the edges, appended to entitySet, carrying the source's layer and colour.
// eNotApplicable when there are no edges, eGeneralModelingFailure (nothing appended) when
// an edge has no curve entity.
Acad::ErrorStatus explodeEdges(const std::vector<TopoDS_Edge>& edges, const AcDbEntity& source,
                               AcDbVoidPtrArray& entitySet);

// The write checks of a modifier: eNotOpenForWrite when the object is not writable, else
// records the change (assertWriteEnabled) and answers eOk.
Acad::ErrorStatus beginChange(AcDbObject& object);

// A new object of the source's class, not in a database, with the source's contents.
template <class T>
AcRxObject* cloneOf(const T& source) {
    source.assertReadEnabled();
    T* copy = new T();
    const Acad::ErrorStatus es = copy->copyFrom(&source);
    if (es != Acad::eOk) {
        delete copy;
        return nullptr;
    }
    return copy;
}

}  // namespace cadhost
