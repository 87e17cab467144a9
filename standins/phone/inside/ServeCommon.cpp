// The families' beginnings and ends, texts, and the one function of synchronisation.

#include "standins/phone/inside/Lock.h"
#include "standins/phone/inside/Visit.h"

namespace phone {

TelaResult Visit::Initialize(LONG version) {
    Books::Family& family = TheBooks()[FamilyOf(m_function)];
    if (family.version) Complain("the family is initialised already");
    family.version = version;
    family.released = false;
    WakeWaiters();
    return kTelaOk;
}

TelaResult Visit::Terminate() {
    const TelaFamily family = FamilyOf(m_function);
    for (const Visit* other : Others()) {
        if (FamilyOf(other->m_function) != family) continue;
        Complain(std::string(NameOf(other->m_function)) + " is still inside the family");
    }
    TheBooks().Terminate(family);
    WakeWaiters();
    return kTelaOk;
}

#define PHONE_FAMILY(family)                                              \
    TelaResult Visit::family##_Initialize(LONG version, void* reserved) { \
        CheckWord(ToWord(reserved), {0});                                 \
        return Initialize(version);                                       \
    }                                                                     \
    TelaResult Visit::family##_Terminate(DWORD argument) {                \
        CheckWord(argument, {0});                                         \
        return Terminate();                                               \
    }
PHONE_FAMILY(GLUEAPI)
PHONE_FAMILY(HUBAPI)
PHONE_FAMILY(VOLAPI)
PHONE_FAMILY(MEDAPI)
PHONE_FAMILY(ReplAPI)

wchar_t* Visit::TELAAllocString(const wchar_t* text) {
    const auto loan = std::make_shared<Loan>();
    wchar_t* copy = loan->Copy(TextOf(text));
    Lend(Lent::Text, copy, nullptr, loan);
    return copy;
}

TelaResult Visit::TELAFreeString(const wchar_t* text) {
    return TakeBack(Lent::Text, text, nullptr);
}

// Nothing opens such a handle.
TelaResult Visit::TELACloseSA(TelaHandle) {
    return kTelaInvalidHandle;
}

}  // namespace phone
