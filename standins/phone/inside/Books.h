#pragma once

#include <optional>
#include <set>
#include <utility>

#include "standins/phone/inside/Loan.h"
#include "standins/phone/inside/Sessions.h"

namespace phone {

inline constexpr const char* kFamilyNames[] = {"GLUEAPI", "HUBAPI", "VOLAPI", "MEDAPI", "ReplAPI"};
inline constexpr size_t kFamilyCount = std::size(kFamilyNames);

TelaFamily FamilyOf(Function function);

// What is lent. Each kind has its own free function.
enum class Lent {
    Text,
    Device,
    DeviceInfo,
    Answers,
    FileInfo,
    FileData,
    FolderContent,
    FileMetadata,
    ContentFolders,
    IDList,
    Item,
    LogEntry,
};

// Which families, handles and structures are out, and what has been done wrong.
class Books {
public:
    struct Family {
        std::optional<LONG> version;    // while it is initialised
        bool releaseRequested = false;  // its next termination is a release
        bool released = false;          // its last one was, and it has not been initialised since
    };

    void Complain(Function function, std::string_view fault);
    std::vector<std::string> TakeComplaints() { return std::exchange(m_complaints, {}); }
    // A line for everything that is still out.
    std::vector<std::string> Balance() const;

    Family& operator[](TelaFamily family) { return m_families[static_cast<size_t>(family)]; }
    std::span<Family> Families() { return m_families; }
    void Terminate(TelaFamily family);

    TelaHandle Open(const std::shared_ptr<Session>& session);
    // Null, and a complaint unless the handle is 0 or written off, when it is not open.
    std::shared_ptr<Session> Find(Function caller, TelaHandle handle);
    void Close(TelaHandle handle) { m_sessions.erase(handle); }
    const std::map<TelaHandle, std::shared_ptr<Session>>& Sessions() const { return m_sessions; }

    // The key is a word in the structure that the free function will see; home is the caller's
    // structure, or its pointer variable.
    void Lend(Function lender, Lent kind, Word key, const void* home, std::shared_ptr<Loan> loan);
    bool IsLent(Lent kind, Word key) const { return m_loans.contains({kind, key}); }
    // A key of 0 stands for a structure that was never filled. Home is null where the free
    // function cannot tell it.
    TelaResult TakeBack(Function caller, Lent kind, Word key, const void* home);
    // From now on a structure that has lost its key is recognised by its home.
    void ExpectAmendments() { m_expectsAmendments = true; }
    // From now on a release lets its family give the numbers of its handles again.
    void NumberHandlesAfresh() { m_numbersAfresh = true; }

private:
    struct Entry {
        Function lender;
        const void* home;
        std::shared_ptr<Loan> loan;
        bool writtenOff = false;
    };

    bool IsWrittenOff(Lent kind, Function lender);

    std::vector<std::string> m_complaints;
    std::array<Family, kFamilyCount> m_families;
    std::map<TelaHandle, std::shared_ptr<Session>> m_sessions;
    std::set<TelaHandle> m_writtenOffHandles;
    std::map<std::pair<Lent, Word>, Entry> m_loans;
    bool m_expectsAmendments = false;
    bool m_numbersAfresh = false;
};

Books& TheBooks();

}  // namespace phone
