// A host-internal scoped open: the object is open for the scope and closed when it ends, so
// no return path of host code can leave it open.
#pragma once

#include <type_traits>

#include "dbobject.h"

namespace cadhost {

template <typename T>
class Opened {
public:
    Opened(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
        if constexpr (std::is_same_v<T, AcDbEntity>)
            m_status = acdbOpenAcDbEntity(m_object, id, mode, openErased);
        else
            m_status = acdbOpenObject(m_object, id, mode, openErased);
    }
    ~Opened() {
        if (m_object) m_object->close();
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    // Why the open failed; eOk when it is open.
    Acad::ErrorStatus status() const { return m_status; }
    explicit operator bool() const { return m_object != nullptr; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    // The open object, or null when the open failed.
    T* get() const { return m_object; }

private:
    T* m_object = nullptr;
    Acad::ErrorStatus m_status = Acad::eNullObjectId;
};

}  // namespace cadhost
