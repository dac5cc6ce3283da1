// Object ids, handles and the process-wide id values.
#include <atomic>
#include <cstdio>

#include "db/DatabaseImpl.h"
#include "db/HostAssert.h"
#include "db/ObjectAccess.h"

const AcDbObjectId AcDbObjectId::kNull;

bool AcDbObjectId::isValid() const {
    return m_record != nullptr;
}

bool AcDbObjectId::isErased() const {
    return m_record && m_record->isGone();
}

AcDbDatabase* AcDbObjectId::database() const {
    return m_record ? &m_record->db->database() : nullptr;
}

Adesk::IntDbId AcDbObjectId::asOldId() const {
    return m_record ? m_record->serial : 0;
}

AcDbHandle AcDbObjectId::handle() const {
    return m_record ? m_record->handle : AcDbHandle();
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const {
    if (!buffer || bufferLength == 0) return false;
    wchar_t digits[17];
    const int length = std::swprintf(digits, 17, L"%llX", static_cast<unsigned long long>(m_value));
    if (length < 0 || static_cast<size_t>(length) + 1 > bufferLength) {
        buffer[0] = L'\0';
        return false;
    }
    for (int i = 0; i <= length; ++i) buffer[i] = digits[i];
    return true;
}

Adesk::IntDbId cadhost::nextObjectSerial() {
    // Serial numbers, so that an id's integer value is unique in the process and fits 32 bits.
    // They start far from the handles (small numbers in most drawings), so that an id
    // printed where a handle belongs, or the other way round, shows.
    static std::atomic<Adesk::IntDbId> next{0x40000001};
    const Adesk::IntDbId serial = next++;
    CADHOST_DB_CHECK(serial <= 0x7FFFFFFF, "object id values are used up");
    return serial;
}
