#include "standins/phone/inside/Visit.h"

#include <algorithm>

#include "standins/phone/inside/Hub.h"
#include "standins/phone/inside/Lock.h"
#include "standins/phone/inside/Rules.h"
#include "standins/phone/modules/Forward.h"

namespace phone {
namespace {

std::vector<Visit*> g_visits;
size_t g_lastNumber = 0;

template <class Result, class... Parameters>
Word Invoke(Visit& visit, Result (Visit::*method)(Parameters...), const Arguments& arguments) {
    return [&]<size_t... index>(std::index_sequence<index...>) {
        return ToWord((visit.*method)(FromWord<Parameters>(arguments[index])...));
    }(std::index_sequence_for<Parameters...>());
}

struct Entry {
    std::string_view name;
    TelaFamily family;
    Word (*invoke)(Visit&, const Arguments&);
};

// In the order of Function.
constexpr Entry kEntries[] = {
#define TELA_FUNCTION(family, name, Result, parameters)                        \
    {#name, TelaFamily::family, [](Visit& visit, const Arguments& arguments) { \
         return Invoke(visit, &Visit::name, arguments);                        \
     }},
#include "standins/phone/Functions.inc"
    {"BlockCopied"},
    {"FolderWalked"},
};

const Entry& EntryOf(Function function) {
    return kEntries[static_cast<size_t>(function)];
}

bool GivesSomethingBack(std::string_view name) {
    return name.find("Free") != std::string_view::npos ||
           name.find("Close") != std::string_view::npos ||
           name.find("End") != std::string_view::npos || name.ends_with("_Terminate");
}

}  // namespace

std::string_view NameOf(Function function) {
    return EntryOf(function).name;
}

TelaFamily FamilyOf(Function function) {
    return EntryOf(function).family;
}

Word Serve(Function function, const Arguments& arguments) {
    const Locked lock;
    return Visit(function, arguments).Run();
}

Visit::Visit(Function function, const Arguments& arguments)
    : m_function(function), m_arguments(arguments), m_number(++g_lastNumber) {
    g_visits.push_back(this);
}

Visit::~Visit() {
    std::erase(g_visits, this);
    WakeWaiters();
}

Word Visit::Run() {
    const DueRules rules(m_function, m_arguments);
    if (const std::optional<TelaResult> result = rules.RunBefore()) return Refuse(*result);

    if (!TheBooks()[FamilyOf(m_function)].version && !NameOf(m_function).ends_with("_Initialize")) {
        Complain("its family is not initialised");
        return m_function == Function::TELAAllocString ? 0 : kTelaNotInitialized;
    }
    const Word result = Work();
    if (result == kTelaOk || m_function == Function::TELAAllocString) rules.RunAfter();
    return result;
}

Word Visit::Work() {
    return EntryOf(m_function).invoke(*this, m_arguments);
}

Word Visit::Refuse(TelaResult result) {
    if (m_function == Function::TELAAllocString) return 0;
    if (m_function == Function::MEDChangeLogReadEnd) {
        Close(Find<LogReading>(m_arguments[0]));
    } else if (m_function == Function::MEDCommitOperations) {
        if (const auto operation = Find<Operation>(m_arguments[0])) operation->pending = {};
    } else if (GivesSomethingBack(NameOf(m_function))) {
        Work();
    }
    return result;
}

std::vector<Visit*> Visit::Others() const {
    std::vector<Visit*> others = g_visits;
    std::erase(others, this);
    return others;
}

bool Visit::IsUnderWay(size_t number) {
    return std::ranges::any_of(g_visits,
                               [&](const Visit* visit) { return visit->m_number == number; });
}

Opened<Device> Visit::Connect(const wchar_t* serialNumber, TelaMedium& medium) {
    std::shared_ptr<Device> device = hub::Find(TextOf(serialNumber));
    if (!device) return {.failure = kTelaDeviceNotConnected};
    for (const Connection& connection : device->Described().connections) {
        if (medium != words::kAnyMedium && medium != connection.medium) continue;
        medium = connection.medium;
        return {std::move(device)};
    }
    return {.failure = kTelaMediumNotConnected};
}

TelaResult Visit::Close(const std::shared_ptr<Session>& session) {
    if (!session) return kTelaInvalidHandle;
    for (const Visit* other : Others()) {
        if (other->m_arguments[0] != session->handle) continue;
        Complain(std::string(NameOf(other->m_function)) + " is still inside the handle");
    }
    TheBooks().Close(session->handle);
    return kTelaOk;
}

bool Visit::IsListenerChangeValid(DWORD action, const void* listener,
                                  const void* registered) const {
    if (action == words::kRegister && listener) return true;
    if (action == words::kUnregister && listener == registered) return true;
    Complain("the action or the listener is wrong");
    return false;
}

TelaResult Visit::Interruption(const Session& session) const {
    if (m_cancelled) return kTelaCancelled;
    return session.IsLost() ? kTelaConnectionLost : kTelaOk;
}

TelaResult Visit::Pass(Function moment, const Session& session) const {
    const TelaResult result = DueRules(moment, m_arguments).RunBefore().value_or(kTelaOk);
    return result != kTelaOk ? result : Interruption(session);
}

}  // namespace phone
