#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <vector>

#include "standins/client/Event.h"
#include "standins/client/Listener.h"
#include "tests/support/component/Triple.h"

// Records the events of a transfer or an enumerator. It holds no reference to that source, and its
// own calls of the host are unsteered. Any thread may use it.
class EventLog {
public:
    using Hook = std::function<void(const client::Event&)>;
    using Match = std::function<bool(const client::Event&)>;

    explicit EventLog(IUnknown* source);

    std::vector<client::Event> All() const;
    // Throws when there is none.
    client::Event Last() const;
    // Without the progress events, and with them.
    Triples Reports() const;
    Triples ReportsAndProgress() const;
    std::vector<client::Progress> Progress() const;
    // The items of these events, and one property of each.
    std::vector<client::Item> Items(Triple kind) const;
    std::vector<std::wstring> Texts(Triple kind, client::Property property) const;

    // Forgets the events so far. The hook stays.
    void Clear();

    // Until that many of the recorded events match and no hook is running. False when the deadline
    // passed.
    [[nodiscard]] bool WaitFor(const Match& match, std::size_t count = 1) const;
    [[nodiscard]] bool WaitFor(Triple kind, std::size_t count = 1) const;
    [[nodiscard]] bool WaitForEnd() const { return WaitFor(&client::Event::IsFinal); }

    // Sets the one hook. It runs inside each event, once that is recorded, with no lock held.
    void OnEach(Hook hook);
    // The same for the next event of this kind only.
    void OnNext(Triple kind, std::function<void()> action);

private:
    void Record(const client::Item& eventItem);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<client::Event> m_events;
    Hook m_hook;
    int m_hooksRunning = 0;
    // Last, so that no event meets a member that is gone.
    client::Connection m_connection;
};

namespace client {

void PrintTo(const Progress& progress, std::ostream* stream);

}  // namespace client
