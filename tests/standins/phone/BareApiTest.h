/*
 * Loads both modules, binds their exported functions to members of the same names, and holds an
 * open file system handle, a content access and an operation for the tests to call them with. The
 * constructor starts the four families before it opens a handle; the destructor closes the file
 * system and the access, then ends the families, then unloads the modules.
 */
#pragma once

#include "tests/support/PhoneTest.h"

// Calls the two modules with no binding in between. A drive phone is plugged in, with its file
// system and content access open.
class BareApiTest : public PhoneTest {
protected:
    using Function = phone::Function;
    using Lines = std::vector<std::string>;

    BareApiTest() {
        GLUEAPI_Initialize(1, nullptr);
        HUBAPI_Initialize(1, nullptr);
        VOLAPI_Initialize(1, nullptr);
        MEDAPI_Initialize(1, nullptr);
        files = OpenFiles(handset);
        TelaMedium medium = kTelaAnyMedium;
        MEDOpen(handset.SerialNumber().c_str(), &medium, kTelaOpenContent, &access);
        MEDBeginOperation(access, kTelaNoOptions, &operation);
    }

    ~BareApiTest() override {
        MEDClose(access);
        TELACloseFS(files);
        MEDAPI_Terminate(0);
        VOLAPI_Terminate(0);
        HUBAPI_Terminate(0);
        GLUEAPI_Terminate(0);
        FreeLibrary(m_media);
        FreeLibrary(m_core);
    }

    TelaHandle OpenFiles(const phone::Phone& target) const {
        TelaMedium medium = kTelaAnyMedium;
        TelaHandle handle = 0;
        DWORD unused = 0;
        EXPECT_EQ(TELAOpenFS(target.SerialNumber().c_str(), &medium, &handle, &unused), kTelaOk);
        return handle;
    }

    phone::Phone handset;
    TelaHandle files = 0;
    TelaHandle access = 0;
    TelaHandle operation = 0;

private:
    template <class Pointer>
    Pointer Bind(TelaFamily family, const char* name) const {
        // Every family but MEDAPI is looked up in the core module.
        const FARPROC address =
            GetProcAddress(family == TelaFamily::MEDAPI ? m_media : m_core, name);
        EXPECT_TRUE(address) << name;
        return __builtin_bit_cast(Pointer, address);
    }

    // The modules must stay declared above the function pointers: members are initialised in order
    // of declaration, and the pointers' initialisers call Bind, which needs them loaded.
    HMODULE m_core = LoadLibraryW(phone::ModulePath(TelaFamily::VOLAPI).c_str());
    HMODULE m_media = LoadLibraryW(phone::ModulePath(TelaFamily::MEDAPI).c_str());

protected:
// NOLINTBEGIN(bugprone-macro-parentheses): a declaration, not an expression.
#define TELA_FUNCTION(family, name, Result, parameters) \
    Result(__stdcall* name) parameters = Bind<decltype(name)>(TelaFamily::family, #name);
// NOLINTEND(bugprone-macro-parentheses)
#include "standins/phone/Functions.inc"
};
