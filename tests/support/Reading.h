// A drawing object opened for read for the life of a handle, so that a test cannot leave it
// open on an early return.
#pragma once

#include "arx.h"

namespace testsupport {

template <class T>
class Reading {
public:
    explicit Reading(AcDbObjectId id) { acdbOpenObject(m_object, id, AcDb::kForRead); }
    ~Reading() {
        if (m_object) m_object->close();
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    T& operator*() const { return *m_object; }

private:
    T* m_object = nullptr;
};

}  // namespace testsupport
