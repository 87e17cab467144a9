/*
 * Holds the reports of a performance against the phone, the PC files and the result that the
 * command returned. ExpectReportsTrue sends each kind of report to its own helper, while
 * ExpectOneEnding looks only at the final events and their order. ExpectWorkDone judges the clean
 * performance, and for a repeated refresh lets the faulty one supply the changes if it completed.
 * The phone is read at the time of the call, so each check belongs before anything else changes
 * it.
 */
#include "tests/faults/Checks.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "tests/support/component/Outcomes.h"
#include "tests/support/component/Triple.h"

using client::Method;

namespace {

// The phone writes this into its change log for an item that is gone.
constexpr std::int64_t kRemovedChange = 2;

using Paths = std::set<std::wstring>;

// Folds one side of a comparison of paths or IDs, so that L"A.JPG" and L"a.jpg" match; both sides
// must go through it. Titles and playlist names are compared as they stand.
std::wstring Lower(std::wstring text) {
    std::ranges::transform(text, text.begin(), towlower);
    return text;
}

bool HasPlaylist(const phone::Phone& phone, const std::wstring& name) {
    return std::ranges::any_of(
        phone.Playlists(), [&](const phone::Playlist& playlist) { return playlist.name == name; });
}

std::size_t CountOf(const Performance& performance, Triple kind) {
    return std::ranges::count(performance.reports, kind, &Report::kind);
}

// A playlist may name a track that failed; the next Send of them all puts it there.
void ExpectSent(const phone::Phone& phone, const Report& report) {
    if (report.IsPlaylist()) {
        EXPECT_TRUE(HasPlaylist(phone, report.title));
        return;
    }
    EXPECT_EQ(phone.BytesOf(report.storagePath), BytesOf(report.uri));
}

// The newest playlist of that name plays.
void ExpectPlays(const phone::Phone& phone, const std::wstring& name) {
    const std::vector<phone::Playlist> playlists = phone.Playlists();
    // Searches from the back, which relies on Playlists() listing the newest last; an older
    // playlist of the same name is passed over.
    const auto newest =
        std::ranges::find(playlists.rbegin(), playlists.rend(), name, &phone::Playlist::name);
    ASSERT_NE(newest, playlists.rend());
    for (const std::wstring& track : newest->tracks) EXPECT_TRUE(phone.FindFile(track)) << track;
}

void ExpectFetched(const phone::Phone& phone, const std::wstring& fetchFolder,
                   const Report& report) {
    // The added backslash keeps a sibling folder out: for L"C:\in" the prefix is L"c:\in\", which
    // L"c:\in2\a.jpg" does not start with.
    EXPECT_TRUE(Lower(report.uri).starts_with(Lower(fetchFolder + L'\\')));
    const std::string bytes = BytesOf(report.uri);
    if (report.thumbnailOnly) {
        EXPECT_EQ(bytes, stage::Stage::ThumbnailOf(report.storagePath));
    } else {
        EXPECT_EQ(bytes, phone.BytesOf(report.storagePath));
    }
}

void ExpectDeleted(const phone::Phone& phone, const Report& report) {
    if (!report.IsPlaylist()) {
        EXPECT_FALSE(phone.FindFile(report.storagePath));
        return;
    }
    // Compares paths, not names, because another playlist of the same name may rightly remain.
    for (const phone::Playlist& playlist : phone.Playlists()) {
        EXPECT_NE(Lower(playlist.path), Lower(report.storagePath));
    }
}

void ExpectListed(const phone::Phone& phone, const Report& report) {
    if (report.changeType == kRemovedChange) return;
    if (report.IsPlaylist()) {
        EXPECT_TRUE(HasPlaylist(phone, report.title));
        return;
    }
    const std::optional<phone::File> file = phone.FindFile(report.storagePath);
    ASSERT_TRUE(file);
    EXPECT_EQ(report.size, file->bytes.Size());
}

Paths ListedFiles(const Performance& performance) {
    Paths paths;
    for (const Report& report : performance.reports) {
        // Playlists and removals are left out so that the set can be compared with FilesOn; a file
        // listed twice counts once.
        if (report.kind == kListed && !report.IsPlaylist() && report.changeType != kRemovedChange) {
            paths.insert(Lower(report.storagePath));
        }
    }
    return paths;
}

Paths FilesOn(const phone::Phone& phone) {
    Paths paths;
    for (const std::wstring& path : phone.Files()) paths.insert(Lower(path));
    return paths;
}

bool ListsPlaylist(const Performance& performance) {
    return std::ranges::any_of(performance.reports, [](const Report& report) {
        return report.kind == kListed && report.title == stage::kPlaylist;
    });
}

bool ReportsRemoval(const Performance& performance, const std::wstring& id) {
    return std::ranges::any_of(performance.reports, [&](const Report& report) {
        return report.kind == kListed && report.changeType == kRemovedChange &&
               Lower(report.deviceItemID) == Lower(id);
    });
}

// The host knows the phone as it is: from a full refresh, or from the changes of one that it was
// told had completed, or else from those of the next. The one change that a completed refresh may
// lack is that of an item whose read failed in it with a file error that says that the item is
// gone or refused; a removal is never read.
void ExpectNoChangeLost(const Scenario& scenario, const stage::Stage& stage,
                        const Performance& faulty, const Performance& clean) {
    // A full refresh must stand on its own: it lists every file now on the phone, whatever the
    // faulty performance had reported.
    if (CountOf(clean, kFullRefresh) > 0) {
        EXPECT_EQ(ListedFiles(clean), FilesOn(stage.Phone()));
        return;
    }
    // Once the faulty refresh has completed, the clean one need not repeat its changes, so only
    // the former is searched; otherwise the latter must have them.
    const bool toldByFaulty = faulty.Completed(scenario);
    const Performance& told = toldByFaulty ? faulty : clean;
    // Excuses the new photo alone, and only when its item is the very one whose read failed.
    // Removals are still demanded below.
    const bool newPhotoDropped =
        toldByFaulty && faulty.unreadItem == stage.Phone().ChangeOf(stage::kNewPhoto).item;
    EXPECT_TRUE(newPhotoDropped || ListedFiles(told).contains(Lower(stage::kNewPhoto)));
    for (const std::wstring& id : stage.RemovedIDs()) EXPECT_TRUE(ReportsRemoval(told, id)) << id;
}

// Without a final event, the three known results pass only if it was refused; with one, its kind
// must match the result, and for kErrorWithXml the codes must be equal too. Any other result fails
// even after a refusal.
void ExpectSynchronousResultAgrees(const Performance& performance, const Report* last,
                                   bool refused) {
    switch (performance.result) {
        case S_OK:
            EXPECT_TRUE(last ? last->kind.type == 1 : refused);
            return;
        case E_ABORT:
            EXPECT_TRUE(last ? last->IsCancelled() : refused);
            return;
        case client::kErrorWithXml:
            EXPECT_TRUE(last ? last->kind.type == 3 && last->codes == performance.codes : refused)
                << testing::PrintToString(performance.codes);
            return;
        default:
            ADD_FAILURE() << "The command returned 0x" << std::hex << performance.result;
    }
}

}  // namespace

void ExpectOneEnding(const Scenario& scenario, const Performance& performance, const Fault* fault) {
    // The command was never given, so there are no events to judge; only a fault that fired
    // excuses that, and a null fault never does.
    if (!performance.commanded) {
        EXPECT_TRUE(fault && fault->Fired()) << "There was no transfer.";
        return;
    }
    const std::vector<Report>& reports = performance.reports;
    const auto cancelled = std::ranges::count_if(reports, &Report::IsCancelled);
    const auto others = std::ranges::count_if(reports, &Report::IsFinal) - cancelled;
    // The worker did not run, or the host refused its final event.
    const bool refused = fault && fault->KeptEventsAway();

    if (others + cancelled == 0) {
        EXPECT_TRUE(refused) << "There was no final event.";
    } else {
        // Two ordinary final events with no cancelled one get past this line, but the loop below
        // fails the first of them, which is neither cancelled nor last.
        EXPECT_TRUE(others == 1 ? cancelled == 0 : cancelled <= 2)
            << others << " final events and " << cancelled << " cancelled ones";
        // Only an abort that came first has an early cancelled event.
        for (std::size_t index = 0; index + 1 < reports.size(); ++index) {
            // Cancelled, listed, cancelled passes: index 0 is early, index 1 is not final, and the
            // last is checked after the loop. A cancelled event at index 1 of 3 fails.
            const bool early = index == 0 && reports[index].IsCancelled();
            EXPECT_TRUE(early || !reports[index].IsFinal())
                << "A final event came at " << index << " of " << reports.size();
        }
        EXPECT_TRUE(reports.back().IsFinal());
    }
    if (scenario.IsSynchronous()) {
        ExpectSynchronousResultAgrees(performance, performance.LastFinal(), refused);
    } else if (performance.result != S_OK) {
        // An asynchronous command that fails at once tells the host through its result, so no
        // event may come as well.
        EXPECT_EQ(performance.result, client::kErrorWithXml);
        EXPECT_TRUE(reports.empty());
    }
}

void ExpectReportsTrue(const stage::Stage& stage, const std::wstring& fetchFolder,
                       const Performance& performance) {
    const phone::Phone& phone = stage.Phone();
    for (const Report& report : performance.reports) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(report.kind) << ' '
                                        << testing::PrintToString(report.storagePath));
        if (report.kind == kSent) ExpectSent(phone, report);
        if (report.kind == kFetched) ExpectFetched(phone, fetchFolder, report);
        if (report.kind == kDeleted) ExpectDeleted(phone, report);
        if (report.kind == kListed) ExpectListed(phone, report);
    }
}

void ExpectWorkDone(const Scenario& scenario, const stage::Stage& stage, const Performance& faulty,
                    const Performance& clean) {
    // Stops here if the clean performance did not complete, for the counts below would then mean
    // nothing.
    ASSERT_TRUE(clean.Completed(scenario))
        << "0x" << std::hex << clean.result << ' ' << testing::PrintToString(clean.codes);
    const phone::Phone& phone = stage.Phone();
    const std::size_t inputs = scenario.input ? (stage.*scenario.input)().size() : 0;
    switch (scenario.method) {
        case Method::Send:
            // Three inputs need three reports from the clean performance alone, even if the faulty
            // one had already sent two.
            EXPECT_EQ(CountOf(clean, kSent), inputs);
            ExpectPlays(phone, stage::kPcPlaylist);
            return;
        case Method::Fetch:
            EXPECT_EQ(CountOf(clean, kFetched), inputs);
            return;
        case Method::Delete:
            EXPECT_EQ(phone.Files(), std::vector<std::wstring>());
            EXPECT_FALSE(HasPlaylist(phone, stage::kPlaylist));
            return;
        default:
            // After an earlier refresh a list of changes is enough; without one, every file and
            // the playlist must be listed.
            if (scenario.refreshedBefore) return ExpectNoChangeLost(scenario, stage, faulty, clean);
            EXPECT_EQ(ListedFiles(clean), FilesOn(phone));
            EXPECT_TRUE(ListsPlaylist(clean));
    }
}
