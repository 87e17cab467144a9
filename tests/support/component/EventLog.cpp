/*
 * Collects the events that a connection delivers and answers queries about them, all under one
 * mutex. Record stores an event, runs the hook unlocked and then wakes the waiters. WaitFor sleeps
 * until enough events match and no hook runs. The filtering queries work on the copy that All
 * returns, so they hold no lock while they loop.
 */
#include "tests/support/component/EventLog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "standins/host/Host.h"
#include "tests/support/Signal.h"

using client::Event;
using client::EventType;

namespace {

// The scope lasts until the returned Event is built, so it covers the host calls made while the
// item is read.
Event ReadUnsteered(const client::Item& eventItem) {
    const host::Unsteered ownCalls;
    return Event(eventItem);
}

}  // namespace

// m_connection is initialized last, so the mutex and the list exist before a callback can arrive.
// An exception from Record becomes a test failure and does not leave the callback.
EventLog::EventLog(IUnknown* source)
    : m_connection(source,
                   [this](const client::Item& eventItem) { EXPECT_NO_THROW(Record(eventItem)); }) {
    m_connection.ReleaseSource();
}

void EventLog::Record(const client::Item& eventItem) {
    const Event event = ReadUnsteered(eventItem);
    std::unique_lock lock(m_mutex);
    m_events.push_back(event);
    // Copied under the lock, so OnEach may replace m_hook while this copy runs, even from within
    // the hook.
    if (const Hook hook = m_hook) {
        // Counted before the lock is given up. Otherwise a waiter could see the new event and
        // return before its hook has run.
        ++m_hooksRunning;
        // The hook may call the log, which locks this non-recursive mutex again. A WaitFor inside
        // the hook cannot succeed, though, as the hook itself keeps the count above 0.
        lock.unlock();
        EXPECT_NO_THROW(hook(event));
        lock.lock();
        --m_hooksRunning;
    }
    // Comes after the count has dropped, since waiters get no other wake-up for this event.
    m_changed.notify_all();
}

std::vector<Event> EventLog::All() const {
    const std::lock_guard lock(m_mutex);
    return m_events;
}

Event EventLog::Last() const {
    const std::lock_guard lock(m_mutex);
    // With no events the index wraps around to the largest size_t, and at() throws
    // std::out_of_range.
    return m_events.at(m_events.size() - 1);
}

Triples EventLog::Reports() const {
    Triples triples;
    for (const Event& event : All()) {
        if (event.type != EventType::Progress) triples.push_back(Triple::Of(event));
    }
    return triples;
}

Triples EventLog::ReportsAndProgress() const {
    Triples triples;
    for (const Event& event : All()) triples.push_back(Triple::Of(event));
    return triples;
}

std::vector<client::Progress> EventLog::Progress() const {
    std::vector<client::Progress> figures;
    for (const Event& event : All()) {
        if (event.type == EventType::Progress) figures.push_back(event.progress);
    }
    return figures;
}

std::vector<client::Item> EventLog::Items(Triple kind) const {
    std::vector<client::Item> items;
    for (const Event& event : All()) {
        if (Triple::Of(event) == kind) items.push_back(event.item);
    }
    return items;
}

std::vector<std::wstring> EventLog::Texts(Triple kind, client::Property property) const {
    const host::Unsteered ownCalls;
    std::vector<std::wstring> texts;
    for (const client::Item& item : Items(kind)) texts.push_back(item.Text(property));
    return texts;
}

void EventLog::Clear() {
    const std::lock_guard lock(m_mutex);
    m_events.clear();
}

// The match runs with the mutex held, so it must not call the log. Events removed by Clear no
// longer count towards the number.
bool EventLog::WaitFor(const Match& match, std::size_t count) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(kDeadlineMs), [&] {
        return m_hooksRunning == 0 &&
               static_cast<std::size_t>(std::ranges::count_if(m_events, match)) >= count;
    });
}

bool EventLog::WaitFor(Triple kind, std::size_t count) const {
    return WaitFor([kind](const Event& event) { return Triple::Of(event) == kind; }, count);
}

void EventLog::OnEach(Hook hook) {
    const std::lock_guard lock(m_mutex);
    m_hook = std::move(hook);
}

void EventLog::OnNext(Triple kind, std::function<void()> action) {
    // Shared, because Record copies the hook for each event and a flag held by value would be
    // copied with it.
    const auto done = std::make_shared<std::atomic<bool>>();
    OnEach([kind, action = std::move(action), done](const Event& event) {
        // The exchange lets one event through even if two arrive at once on different threads. The
        // flag is set before the action runs, so an event that the action causes does not repeat
        // it.
        if (Triple::Of(event) == kind && !done->exchange(true)) action();
    });
}

void client::PrintTo(const Progress& progress, std::ostream* stream) {
    *stream << progress.done << '/' << progress.total << ", item " << progress.doneItem << '/'
            << progress.totalItem << ", count " << progress.doneItemCount << '/'
            << progress.totalItemCount;
}
