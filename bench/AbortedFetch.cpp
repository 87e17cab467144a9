#include "bench/AbortedFetch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "bench/Scene.h"
#include "standins/client/Event.h"
#include "standins/phone/Calls.h"

namespace bench {
namespace {

// A copy that takes longer has hung: the product must not hold the bench up without end.
constexpr auto kDeadline = std::chrono::minutes(1);

// Tells the bench of a copy's first progress, and of the operation's end.
class CopyWatch {
public:
    void Note(const client::Event& event);
    void WaitForProgress();
    client::EventType WaitForEnd();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_progressed = false;
    client::EventType m_end = client::EventType::None;
};

void CopyWatch::Note(const client::Event& event) {
    const std::lock_guard lock(m_mutex);
    if (event.type == client::EventType::Progress && !event.item && event.progress.doneItem > 0) {
        m_progressed = true;
    }
    if (event.IsFinal() && m_end == client::EventType::None) m_end = event.type;
    m_changed.notify_all();
}

void CopyWatch::WaitForProgress() {
    std::unique_lock lock(m_mutex);
    Expect(m_changed.wait_for(lock, kDeadline, [this] { return m_progressed; }),
           "The Fetch made no progress.");
}

client::EventType CopyWatch::WaitForEnd() {
    std::unique_lock lock(m_mutex);
    Expect(m_changed.wait_for(lock, kDeadline, [this] { return m_end != client::EventType::None; }),
           "The aborted Fetch did not end.");
    return m_end;
}

}  // namespace

AbortedCopy AbortFetch(const client::Transfer& transfer, const client::Collection& file) {
    CopyWatch watch;
    const client::Connection connection(transfer.Get(), [&](const client::Item& eventItem) {
        watch.Note(client::Event(eventItem));
    });
    const std::uint64_t copiedAtStart = phone::BytesCopied();
    Require(transfer.Fetch(file, client::kAsynchronous));
    watch.WaitForProgress();
    Require(transfer.Abort());
    const std::uint64_t copiedAtAbort = phone::BytesCopied();
    Expect(watch.WaitForEnd() == client::EventType::Cancelled,
           "The aborted Fetch did not end as cancelled.");
    return {.afterAbort = phone::BytesCopied() - copiedAtAbort,
            .copied = phone::BytesCopied() - copiedAtStart};
}

}  // namespace bench
