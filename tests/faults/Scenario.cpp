/*
 * Builds the table of scenarios once, on the first call, and hands out the same vector afterwards,
 * so references into it stay valid. Entries without kAsynchronous run synchronously, and only
 * EnumOfChanges asks for an earlier refresh.
 */
#include "tests/faults/Scenario.h"

using client::Method;
using stage::Stage;

const std::vector<Scenario>& Scenarios() {
    using namespace client;
    static const std::vector<Scenario> scenarios = {
        {"EnumOfMemoryRoots", Method::Enum, 0},
        {"EnumOfTargetFolders", Method::Enum, kEnumTargetFoldersOnly | kAsynchronous},
        {"EnumOfChanges", Method::Enum, kEnumUseContentAccess, nullptr, true},
        {"FetchOfFiles", Method::Fetch, 0, &Stage::PhoneFiles},
        {"FetchOfThumbnails", Method::Fetch, kFetchThumbnails | kAsynchronous, &Stage::PhoneFiles},
        {"SendWithPlaylist", Method::Send, 0, &Stage::PcTracksAndPlaylist},
        {"DeleteWithPlaylist", Method::Delete, kAsynchronous, &Stage::PhoneFilesAndPlaylist},
    };
    return scenarios;
}
