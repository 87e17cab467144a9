#pragma once

#include <algorithm>
#include <initializer_list>

#include "standins/phone/inside/Books.h"
#include "standins/phone/inside/Words.h"

namespace phone {

// A session, or why the handle does not give one.
template <class Kind>
struct Opened {
    std::shared_ptr<Kind> session;
    TelaResult failure = kTelaOk;
};

inline std::wstring_view TextOf(const wchar_t* text) {
    return text ? text : L"";
}

// One call inside the API, from its arrival to its return. The API's functions are its methods,
// spread over the files Serve*.cpp.
class Visit {
public:
    Visit(Function function, const Arguments& arguments);
    ~Visit();

    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    // Applies the rules and does the work.
    Word Run();

// NOLINTNEXTLINE(bugprone-macro-parentheses): a declaration, not an expression.
#define TELA_FUNCTION(family, name, Result, parameters) Result name parameters;
#include "standins/phone/Functions.inc"

private:
    Word Work();
    Word Refuse(TelaResult result);
    // The other calls that are running.
    std::vector<Visit*> Others() const;
    static bool IsUnderWay(size_t number);
    void Complain(std::string_view fault) const { TheBooks().Complain(m_function, fault); }

    TelaResult Initialize(LONG version);
    TelaResult Terminate();

    // Null when the handle is not an open one of that kind.
    template <class Kind>
    std::shared_ptr<Kind> Find(TelaHandle handle) const {
        const std::shared_ptr<Session> session = TheBooks().Find(m_function, handle);
        auto kind = std::dynamic_pointer_cast<Kind>(session);
        if (session && !kind) Complain("the handle is of another kind");
        return kind;
    }

    // The same for a call that needs the phone.
    template <class Kind>
    Opened<Kind> Connected(TelaHandle handle) const {
        auto session = Find<Kind>(handle);
        if (!session) return {.failure = kTelaInvalidHandle};
        if (session->IsLost()) return {.failure = kTelaConnectionLost};
        return {std::move(session)};
    }

    template <class Kind>
    std::shared_ptr<Kind> Open(const std::shared_ptr<Device>& device, TelaHandle* handle) const {
        auto session = std::make_shared<Kind>();
        session->openedBy = m_function;
        session->device = device;
        session->unpluggings = device ? device->unpluggings : 0;
        *handle = TheBooks().Open(session);
        return session;
    }

    // Finds the phone and checks the medium, which it chooses for words::kAnyMedium.
    static Opened<Device> Connect(const wchar_t* serialNumber, TelaMedium& medium);
    // Answers kTelaInvalidHandle for null.
    TelaResult Close(const std::shared_ptr<Session>& session);

    template <class Key>
    void Lend(Lent kind, Key key, const void* home, const std::shared_ptr<Loan>& loan) const {
        TheBooks().Lend(m_function, kind, ToWord(key), home, loan);
    }

    template <class Key>
    TelaResult TakeBack(Lent kind, Key key, const void* home) const {
        return TheBooks().TakeBack(m_function, kind, ToWord(key), home);
    }

    template <class Structure>
    void CheckSize(const Structure& structure) const {
        if (structure.size != sizeof structure) Complain("a structure's size word is wrong");
    }

    // For the option words, flags and reserved words that the component always passes alike.
    void CheckWord(Word word, std::initializer_list<Word> expected) const {
        if (std::ranges::find(expected, word) == expected.end())
            Complain("an option word is wrong");
    }

    bool IsListenerChangeValid(DWORD action, const void* listener, const void* registered) const;

    // Why a copy or a walk has to stop, if it has.
    TelaResult Interruption(const Session& session) const;
    // Applies the rules for a moment inside a copy or a walk, then does the same.
    TelaResult Pass(Function moment, const Session& session) const;

    void LendDevice(const Description& description, TELA_DEVICE& device) const;
    void LendIDs(DWORD folderID, const std::vector<DWORD>& items, MED_ID_LIST& list) const;
    void Answer(const Description& description, TELA_REQUEST& request) const;

    // The file that a file-system call names.
    struct FoundFile {
        Device* device = nullptr;
        Folder* folder = nullptr;
        const std::wstring* name = nullptr;
        const File* file = nullptr;
        TelaResult failure = kTelaOk;
    };
    FoundFile FindFile(TelaHandle fileSystem, const wchar_t* name, const wchar_t* folder) const;

    class Copy;
    class Walk;

    Function m_function;
    Arguments m_arguments;
    // Tells this call from a later one at the same address.
    size_t m_number;
    DWORD m_thread = GetCurrentThreadId();
    bool m_cancelled = false;
    // The thread on which a copy is inside its listener, or 0.
    DWORD m_listenerThread = 0;
};

// The folder that a path in the API's form names: from the top after two backslashes, else from
// the current folder.
struct FoundFolder {
    Folder* folder = nullptr;
    TelaResult failure = kTelaOk;
};
FoundFolder FindFolder(const FileSystem& fileSystem, const wchar_t* path);

TELA_FILE_INFO DescribeFile(Loan& loan, std::wstring_view name, const File& file);

}  // namespace phone
