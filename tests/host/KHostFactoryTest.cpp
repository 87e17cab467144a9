#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/KHostFactory.h"
#include "host/Vocabulary.h"
#include "standins/host/Host.h"
#include "tests/support/host/InstalledHost.h"

namespace {

using Names = std::vector<std::string>;

std::string NameOf(REFIID iid) {
    if (iid == __uuidof(IKItem)) return "IKItem";
    if (iid == __uuidof(IKEnum)) return "IKEnum";
    return iid == __uuidof(IUnknown) ? "IUnknown" : "another";
}

// The interfaces that the host's class objects were asked to make, in order. While `refuse` is
// set, they make an object only as IUnknown, as some class objects do.
class Creations {
public:
    Names Take() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_asked, {});
    }

    std::atomic<bool> refuse = false;

private:
    HRESULT Record(const host::Call& call) {
        const std::lock_guard lock(m_mutex);
        m_asked.push_back(NameOf(*call.iid));
        return refuse && *call.iid != __uuidof(IUnknown) ? E_NOINTERFACE : S_OK;
    }

    std::mutex m_mutex;
    Names m_asked;
    const host::Interception m_items{host::Method::CreateItem,
                                     [this](const host::Call& call) { return Record(call); }};
    const host::Interception m_lists{host::Method::CreateCollection,
                                     [this](const host::Call& call) { return Record(call); }};
};

// Past the first refusal each object costs its class one creation, and the class objects are
// fetched once.
TEST(KHostFactory, AsksAClassObjectThatRefusedTheInterfaceForIUnknownFromThenOn) {
    const InstalledHost installed;
    const struct {
        bool refuse;
        Names asked;
    } cases[] = {
        {false, {"IKItem", "IKEnum", "IKItem", "IKEnum", "IKItem", "IKEnum"}},
        {true,
         {"IKItem", "IUnknown", "IKEnum", "IUnknown", "IUnknown", "IUnknown", "IUnknown",
          "IUnknown"}},
    };
    for (const auto& [refuse, asked] : cases) {
        SCOPED_TRACE(refuse);
        Creations creations;
        creations.refuse = refuse;
        const std::size_t classObjects = host::CallCount(host::Method::GetClassObject);
        CKHostFactory factory;
        for (int round = 0; round < 3; ++round) {
            const CKItem item = factory.NewItem();
            item.Set(prop::Title, L"made");
            EXPECT_EQ(item.Text(prop::Title), L"made");
            EXPECT_EQ(factory.NewList().Count(), 0);
        }
        EXPECT_EQ(creations.Take(), asked);
        EXPECT_EQ(host::CallCount(host::Method::GetClassObject), classObjects + 2);

        // The class objects that come next may answer otherwise.
        factory.Clear();
        creations.refuse = false;
        factory.NewItem();
        EXPECT_EQ(creations.Take(), Names{"IKItem"});
    }
}

}  // namespace
