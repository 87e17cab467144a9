#include <map>
#include <string>

#include "standins/host/Host.h"
#include "tests/connectivity/UndatedTimes.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

// A phone may give a file a time that has no OLE date. Such a file counts as one without a date,
// and the others are not held up by it.
class UndatedPhoneFiles : public EitherPhoneTest {
protected:
    static std::wstring UndatedName(size_t index) {
        return L"undated " + std::to_wstring(index) + L".jpg";
    }

    // One file of each undated time, one without a date and one with.
    void AddFiles() {
        for (size_t index = 0; index < std::size(kTimesWithoutDate); ++index) {
            m_phone.AddFile(ImagesFolder() + UndatedName(index),
                            {.modified = kTimesWithoutDate[index]});
        }
        m_phone.AddFile(ImagesFolder() + L"none.jpg", {.modified = FILETIME{}});
        m_phone.AddFile(ImagesFolder() + L"dated.jpg");
    }

    // Each file of a completed Enum, with its date, or an empty list.
    std::map<std::wstring, double> DatesListed(Flags flags) {
        m_events.Clear();
        const Outcome outcome = m_transfer.Enum(flags);
        EXPECT_TRUE(Succeeded(outcome));
        const host::Unsteered ownCalls;
        std::map<std::wstring, double> dates;
        for (const Item& item : outcome.items.Items()) {
            dates[item.Text(prop::Title)] = item.Real(prop::LastModifiedDate);
        }
        return dates;
    }

    // What the phone's own "no date", the file time 0, reads as.
    static void ExpectUndated(const std::map<std::wstring, double>& dates) {
        ASSERT_TRUE(dates.contains(L"none"));
        const double noDate = dates.at(L"none");
        for (size_t index = 0; index < std::size(kTimesWithoutDate); ++index) {
            const std::wstring title = UndatedName(index).substr(0, UndatedName(index).size() - 4);
            ASSERT_TRUE(dates.contains(title)) << index;
            EXPECT_EQ(dates.at(title), noDate) << index;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(, UndatedPhoneFiles, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(UndatedPhoneFiles, AreListedInEveryWay) {
    AddFiles();
    for (const Flags way : {Flags{0}, kEnumTargetFoldersOnly, kEnumUseContentAccess}) {
        SCOPED_TRACE(way);
        WriteRefreshRecord(m_phone.SerialNumber(), L"0");  // so that content access reads all
        const std::map<std::wstring, double> dates = DatesListed(way);
        EXPECT_EQ(dates.size(), std::size(kTimesWithoutDate) + 2);
        ExpectUndated(dates);
        EXPECT_NEAR(dates.at(L"dated"), 40505.5, 1e-6);
    }
}

TEST_P(UndatedPhoneFiles, AreListedAsChangesOfThePhone) {
    WriteRefreshRecord(m_phone.SerialNumber(), L"0");
    ASSERT_EQ(DatesListed(kEnumUseContentAccess).size(), 0);

    AddFiles();
    const std::map<std::wstring, double> dates = DatesListed(kEnumUseContentAccess);
    EXPECT_EQ(dates.size(), std::size(kTimesWithoutDate) + 2);
    ExpectUndated(dates);
}

TEST_P(UndatedPhoneFiles, AreReplacedByAnOnlyNewerSend) {
    const Item photo = PcFile(L"a.jpg", "new");
    ASSERT_TRUE(Succeeded(m_transfer.Send(CollectionOf({photo}))));
    std::wstring onPhone;
    {
        const host::Unsteered ownCalls;
        onPhone = photo.Text(prop::StoragePath);
    }
    for (size_t index = 0; index < std::size(kTimesWithoutDate); ++index) {
        SCOPED_TRACE(index);
        m_phone.AddFile(onPhone, {.bytes = "old", .modified = kTimesWithoutDate[index]});
        const Item other = PcFile(UndatedName(index), "b");
        m_events.Clear();

        EXPECT_TRUE(Succeeded(m_transfer.Send(CollectionOf({photo, other}), kSendOnlyNewer)));
        EXPECT_EQ(m_events.Reports(), (Triples{kSent, kSent, Completed(Method::Send)}));
        EXPECT_EQ(m_phone.BytesOf(onPhone), "new");
    }
}

}  // namespace
