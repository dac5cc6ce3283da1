// The root object class's defaults and the run-time class's kind-of test.
#include "rxobject.h"

// Tests kinds by walking from a class up through its parents, and gives the root object its
// defaults: no cloning, no copying, equality by address and no ordering.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
    if (!other) return false;
    // Starts at this, so a class counts as derived from itself.
    for (const AcRxClass* cls = this; cls; cls = cls->myParent())
        if (cls == other) return true;
    return false;
}

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
    // Built on first use; the null parent ends the walk.
    static AcRxClass cls(L"AcRxObject", nullptr);
    return &cls;
}

AcRxClass* AcRxObject::isA() const {
    return AcRxObject::desc();
}

AcRxObject* AcRxObject::clone() const {
    return nullptr;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) {
    return Acad::eNotApplicable;
}

bool AcRxObject::isEqualTo(const AcRxObject* other) const {
    return other == this;
}

AcRx::Ordering AcRxObject::comparedTo(const AcRxObject*) const {
    return AcRx::kNotOrderable;
}

ACRX_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)
