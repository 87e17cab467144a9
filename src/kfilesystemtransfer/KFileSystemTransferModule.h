#pragma once

#include "com/ComModule.h"

// The library as a COM server: its two classes, its application identity and its type library.
class CKFileSystemTransferModule final : public CComModule {
public:
    static const CKFileSystemTransferModule& Get() noexcept;

private:
    using CComModule::CComModule;
};
