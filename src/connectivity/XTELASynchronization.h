#pragma once

#include "connectivity/XTelaCoreBase.h"

// The synchronisation family's wrapper. Nothing opens it; its owner closes it like the others.
class CXTELASynchronization : public CXTelaCoreBase {
public:
    explicit CXTELASynchronization(CXTelaCore* owner)
        : CXTelaCoreBase(owner, TelaFamily::ReplAPI) {}

    // Stays open when the API refuses.
    void Clear();
};
