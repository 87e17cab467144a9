#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>

#include "standins/client/Event.h"

namespace demo {

std::int64_t PercentOf(const client::Progress& progress);

// Prints a transfer's events, a line each; the progress of a copy shares one line.
class EventPrinter {
public:
    // Events come on the component's threads, not on the host's.
    void Print(const client::Event& event);

private:
    void PrintProgress(const client::Progress& progress);
    void PrintLine(std::wstring_view label, std::wstring_view text = {});

    std::mutex m_mutex;
    std::int64_t m_stepsShown = 0;
    bool m_inProgressLine = false;
};

}  // namespace demo
