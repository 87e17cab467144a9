#include "standins/host/Host.h"
#include "standins/phone/Calls.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

// The oldest API code of a call that failed; kTelaOk for one that succeeded.
TelaResult ApiCodeOf(const Outcome& outcome) {
    return outcome.result == kErrorWithXml ? ::ApiCodeOf(outcome.errorXml) : kTelaOk;
}

class Metadata : public EitherPhoneTest {
protected:
    std::wstring MusicFolder() const {
        return GetParam() == PathKind::Drive ? LR"(E:\Music\)" : LR"(\\Memory card\Music\)";
    }
};

INSTANTIATE_TEST_SUITE_P(, Metadata, BothPathKinds(), testing::PrintToStringParamName());

// Until the reload the API answers that it is not initialised; after it, it knows none of the
// handles of before. Either way the items still to come would lose what the phone knows of them.
TEST_P(Metadata, AReleaseDuringAWalkEndsTheEnumWithItsError) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg", {.metadata = phone::Image{}});
    m_phone.AddFile(ImagesFolder() + L"b.jpg", {.metadata = phone::Image{}});
    m_phone.AddPlaylist({.name = L"Road"});
    m_phone.AddPlaylist({.name = L"Sea"});
    const struct {
        Flags way;
        bool reloads;
        TelaResult result;
    } cases[] = {
        {0, false, kTelaNotInitialized},
        {kEnumTargetFoldersOnly, true, kTelaInvalidHandle},
    };
    // The first listed item is a photo, or else the first playlist.
    for (const bool withFiles : {true, false}) {
        if (!withFiles) {
            for (const std::wstring& path : m_phone.Files()) m_phone.RemoveFile(path);
        }
        for (const auto& [way, reloads, result] : cases) {
            SCOPED_TRACE(testing::Message() << withFiles << ' ' << way);
            const Transfer transfer = OpenTransfer(m_phone);
            EventLog events(transfer.Get());
            events.OnNext(kListed, [reloads] {
                ASSERT_TRUE(phone::Release());
                if (reloads) {
                    ASSERT_TRUE(phone::Reload());
                }
            });

            EXPECT_EQ(ApiCodeOf(transfer.Enum(way)), result);
            EXPECT_EQ(events.Items(kListed).size(), 1);
            EXPECT_EQ(events.Last().type, EventType::Error);
            ASSERT_TRUE(phone::Reload());
        }
    }
}

// A reload between the reads of two changed items: the phone's log must keep the second change.
TEST_P(Metadata, AReleaseDuringTheReadOfTheChangesEndsTheEnumAndLosesNoChange) {
    m_phone.AddFile(ImagesFolder() + L"a.jpg", {.metadata = phone::Image{}});
    m_phone.AddFile(ImagesFolder() + L"b.jpg", {.metadata = phone::Image{}});
    ASSERT_TRUE(Succeeded(m_transfer.Enum(kEnumUseContentAccess)));
    const std::optional<std::wstring> record = RefreshRecordOf(m_phone.SerialNumber());
    m_phone.AddFile(ImagesFolder() + L"a.jpg", {"new", phone::Image{}});
    m_phone.AddFile(ImagesFolder() + L"b.jpg", {"new", phone::Image{}});

    phone::Fail(phone::Nth(2, phone::Function::MEDReadItem), kTelaInvalidHandle);
    EXPECT_EQ(ApiCodeOf(m_transfer.Enum(kEnumUseContentAccess)), kTelaInvalidHandle);
    EXPECT_EQ(RefreshRecordOf(m_phone.SerialNumber()), record);

    m_events.Clear();
    EXPECT_TRUE(Succeeded(m_transfer.Enum(kEnumUseContentAccess)));
    EXPECT_EQ(m_events.Texts(kListed, prop::Title), (Texts{L"a", L"b"}));
}

}  // namespace
