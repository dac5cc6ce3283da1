// Run-time classes, the root object class, the host heap and the system registry.
#pragma once

#include "arxtypes.h"

// Objects the host creates or deletes for a module live on the host heap.
class CADHOST_API AcHeapOperators {
public:
    static void* allocRawMem(size_t size);
    static void freeRawMem(void* p);
    static void* operator new(size_t size) { return allocRawMem(size); }
    static void* operator new[](size_t size) { return allocRawMem(size); }
    static void operator delete(void* p) { freeRawMem(p); }
    static void operator delete[](void* p) { freeRawMem(p); }
    static void* operator new(size_t, void* where) { return where; }
    static void operator delete(void*, void*) {}
};

class AcRxObject;

// A run-time class: a name and a parent. Kind-of tests walk the parent chain.
class CADHOST_API AcRxClass {
public:
    AcRxClass(const ACHAR* name, AcRxClass* parent) : m_name(name), m_parent(parent) {}
    const ACHAR* name() const { return m_name; }
    AcRxClass* myParent() const { return m_parent; }
    bool isDerivedFrom(const AcRxClass* other) const;

private:
    const ACHAR* m_name;
    AcRxClass* m_parent;
};

// Declares the run-time class members of a host class.
#define ACRX_DECLARE_MEMBERS(CLASS)                                                   \
    static AcRxClass* desc();                                                         \
    AcRxClass* isA() const override;                                                  \
    static CLASS* cast(const AcRxObject* inPtr) {                                     \
        return (inPtr && inPtr->isKindOf(CLASS::desc())) ? (CLASS*)(inPtr) : nullptr; \
    }

#define CADHOST_WIDEN2(s) L##s
#define CADHOST_WIDEN(s) CADHOST_WIDEN2(s)

// Defines the run-time class members of a host class (in the host's sources).
#define ACRX_DEFINE_MEMBERS(CLASS, PARENT)                           \
    AcRxClass* CLASS::desc() {                                       \
        static AcRxClass cls(CADHOST_WIDEN(#CLASS), PARENT::desc()); \
        return &cls;                                                 \
    }                                                                \
    AcRxClass* CLASS::isA() const {                                  \
        return CLASS::desc();                                        \
    }

class CADHOST_API AcRxObject : public AcHeapOperators {
public:
    virtual ~AcRxObject();
    static AcRxClass* desc();
    virtual AcRxClass* isA() const;
    virtual AcRxObject* clone() const;
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
    virtual bool isEqualTo(const AcRxObject* other) const;
    virtual AcRx::Ordering comparedTo(const AcRxObject* other) const;

    static AcRxObject* cast(const AcRxObject* p) { return const_cast<AcRxObject*>(p); }
    bool isKindOf(const AcRxClass* cls) const {
        const AcRxClass* mine = isA();
        return mine && mine->isDerivedFrom(cls);
    }
};

// A dictionary of named services; the system registry is one.
class CADHOST_API AcRxDictionary : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDictionary);
    virtual AcRxObject* at(const ACHAR* key) const = 0;
};

CADHOST_API AcRxDictionary* acrxSysRegistry();

#define ACRX_COMMAND_DOCK L"ACAD_REGISTERED_COMMANDS"
#define ACRX_DYNAMIC_LINKER L"DynamicLinker"
