#pragma once

#include "standins/host/Host.h"
#include "tests/support/host/RegisteredServer.h"

// The host platform, registered for the length of a test. At its end the test fails if a host
// object is alive or a complaint was not taken, so declare it ahead of whatever holds host objects.
class InstalledHost {
public:
    InstalledHost();
    ~InstalledHost();

private:
    RegisteredServer m_server{host::kServerName};
};
