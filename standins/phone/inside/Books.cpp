/*
 * Keeps the accounts of initialised families, open handles and lent memory, and collects a
 * complaint when a caller breaks their rules. Open and Lend enter things, Find looks handles up,
 * TakeBack strikes loans out, and Terminate settles what its family still has open; Balance then
 * lists what is left. What a released family leaves behind is written off, so that it no longer
 * counts as forgotten. Nothing here takes a lock, so callers of the one shared Books must not
 * overlap.
 */
#include "standins/phone/inside/Books.h"

#include <algorithm>

namespace phone {
namespace {

// Each family numbers its handles from its own first one. They look like no pointer, count or
// code, and are never used again unless the family numbers them afresh.
constexpr TelaHandle kFirstHandle = 0xC000'0000;
constexpr TelaHandle kHandlesPerFamily = 0x0100'0000;

// The family with the value 2 counts from 0xC200'0000, and its first handle is 0xC200'0001,
// because Open adds one before it gives a number out.
TelaHandle FirstHandleOf(TelaFamily family) {
    return kFirstHandle + static_cast<TelaHandle>(family) * kHandlesPerFamily;
}

std::array<TelaHandle, kFamilyCount> g_lastHandles = [] {
    std::array<TelaHandle, kFamilyCount> last{};
    for (size_t i = 0; i < kFamilyCount; ++i) last[i] = FirstHandleOf(static_cast<TelaFamily>(i));
    return last;
}();

std::string From(std::string_view what, Function function) {
    return std::string(what) + " from " + std::string(NameOf(function));
}

}  // namespace

Books& TheBooks() {
    static Books books;
    return books;
}

void Books::Complain(Function function, std::string_view fault) {
    m_complaints.push_back(std::string(NameOf(function)) + ": " + std::string(fault));
}

std::vector<std::string> Books::Balance() const {
    std::vector<std::string> lines;
    for (const auto& [key, entry] : m_loans) {
        if (!entry.writtenOff) lines.push_back(From("memory", entry.lender) + " was not freed");
    }
    for (const auto& [handle, session] : m_sessions) {
        lines.push_back(From("a handle", session->openedBy) + " was not closed");
        if (session->HasListener()) {
            lines.push_back("a listener on " + From("a handle", session->openedBy) +
                            " was not unregistered");
        }
    }
    for (size_t i = 0; i < kFamilyCount; ++i) {
        if (m_families[i].version) {
            lines.push_back(std::string(kFamilyNames[i]) + " was not terminated");
        }
    }
    return lines;
}

void Books::Terminate(TelaFamily family) {
    // Read before the next line wipes the family's record, version and request included. The new
    // released flag must be in place before the loans are gone through below, because IsWrittenOff
    // reads it.
    const bool released = (*this)[family].releaseRequested;
    (*this)[family] = {.released = released};
    if (released && m_numbersAfresh) {
        g_lastHandles[static_cast<size_t>(family)] = FirstHandleOf(family);
    }

    std::erase_if(m_sessions, [&](const auto& entry) {
        const Session& session = *entry.second;
        if (FamilyOf(session.openedBy) != family) return false;
        if (released) {
            m_writtenOffHandles.insert(session.handle);
        } else {
            Complain(session.openedBy, "its handle was open when the family was terminated");
        }
        return true;
    });
    // Covers the loans of all families, since a text can be written off by the release of a family
    // that did not lend it. The |= keeps an earlier write-off when a family has been initialised
    // again.
    for (auto& [key, entry] : m_loans) entry.writtenOff |= IsWrittenOff(key.first, entry.lender);
}

bool Books::IsWrittenOff(Lent kind, Function lender) {
    if (kind != Lent::Text) return (*this)[FamilyOf(lender)].released;
    // Each of these two frees texts that the other has handed out.
    return (*this)[TelaFamily::GLUEAPI].released || (*this)[TelaFamily::VOLAPI].released;
}

TelaHandle Books::Open(const std::shared_ptr<Session>& session) {
    session->handle = ++g_lastHandles[static_cast<size_t>(FamilyOf(session->openedBy))];
    // Numbering afresh can give out a written-off number again. Left in the set, it would be
    // reported as a released module's once its new session is closed.
    m_writtenOffHandles.erase(session->handle);
    m_sessions[session->handle] = session;
    return session->handle;
}

std::shared_ptr<Session> Books::Find(Function caller, TelaHandle handle) {
    if (const auto found = m_sessions.find(handle); found != m_sessions.end()) return found->second;
    if (m_writtenOffHandles.contains(handle)) {
        Complain(caller, "the handle is of a module that was released");
    } else if (handle != 0) {
        Complain(caller, "the handle is not open");
    }
    return nullptr;
}

void Books::Lend(Function lender, Lent kind, Word key, const void* home,
                 std::shared_ptr<Loan> loan) {
    Entry entry{lender, home, std::move(loan), IsWrittenOff(kind, lender)};
    if (const auto old = m_loans.find({kind, key}); old != m_loans.end()) {
        if (!old->second.writtenOff) Complain(lender, "its last answer was not freed");
        // emplace leaves an existing entry as it is, so the old one has to go first.
        m_loans.erase(old);
    }
    m_loans.emplace(std::pair(kind, key), std::move(entry));
}

TelaResult Books::TakeBack(Function caller, Lent kind, Word key, const void* home) {
    auto found = m_loans.find({kind, key});
    // Takes the first loan of the kind that is not written off and has the same home, or any home
    // if none is given. This comes before the test for 0, so a structure whose key was zeroed can
    // still end its loan.
    if (found == m_loans.end() && m_expectsAmendments) {
        found = std::ranges::find_if(m_loans, [&](const auto& loan) {
            return loan.first.first == kind && !loan.second.writtenOff &&
                   (!home || loan.second.home == home);
        });
    }
    if (found == m_loans.end()) {
        if (key == 0) return kTelaOk;
        Complain(caller, "the memory was freed before, or never handed out");
        return kTelaInvalidPointer;
    }
    // A written-off entry stays, so freeing it once or repeatedly is answered with kTelaOk.
    if (!found->second.writtenOff) m_loans.erase(found);
    return kTelaOk;
}

}  // namespace phone
