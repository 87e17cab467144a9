/*
 * Checks how an enumerator turns the phone's removals and arrivals into events for a listener, and
 * what becomes of them through a reload, a refusal, a failing host and the enumerator's own
 * release. The notifications are handled on another thread, so the tests wait for them before they
 * read the log, or use signals to hold a callback at a known point. The fixture's members build on
 * one another: first the phone, then the enumerator, then the log attached to it.
 */
#include <chrono>
#include <future>

#include "tests/support/OuterObject.h"
#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

// Long enough for a release that does not wait to show it.
constexpr std::chrono::milliseconds kTimeToGoWrong(300);

class DeviceEvents : public ComponentTest {
protected:
    // The phone's own arrival is over before anyone listens.
    static Enumerator NewEnumerator() {
        EXPECT_TRUE(phone::WaitForNotifications());
        return Enumerator(CLSID_KFileSystemTransferEnum);
    }

    // Adds two events to the log when all goes well. The wait at the end lets a caller read the
    // log at once.
    void UnplugAndPlug() {
        m_phone.Unplug();
        m_phone.Plug();
        EXPECT_TRUE(phone::WaitForNotifications());
    }

    // The order of these members matters: the phone's arrival has to be under way before
    // NewEnumerator waits for it to pass, and the log needs a live enumerator to attach to.
    phone::Phone m_phone;
    Enumerator m_enumerator = NewEnumerator();
    EventLog m_events{m_enumerator.Get()};
};

TEST_F(DeviceEvents, TellAListenerOfEachRemovalAndArrival) {
    UnplugAndPlug();

    const std::vector<Event> events = m_events.All();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].properties.Integer(event::DeviceEvent), 2);
    EXPECT_EQ(events[1].properties.Integer(event::DeviceEvent), 1);
    for (const Event& each : events) {
        EXPECT_EQ(each.properties.TypeOf(event::DeviceEvent), VT_INT);
        EXPECT_EQ(each.serialNumber, m_phone.SerialNumber());
    }
}

// What happens between the reload and the next call is not heard of.
TEST_F(DeviceEvents, AreHeardAgainAfterAReleaseAndReloadFromTheNextCallOn) {
    phone::NumberHandlesAfresh();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(phone::Release());
        ASSERT_TRUE(phone::Reload());
        // This call is what registers the listener anew after the reload; without it the following
        // removal and arrival would go unheard.
        EXPECT_EQ(ItemsOf(m_enumerator.GetTransfers()).Count(), 1);
        UnplugAndPlug();
        // The log is not cleared between rounds, so it holds 2 events after the first and 4 after
        // the second.
        EXPECT_EQ(m_events.All().size(), 2U * (round + 1));
    }
}

// The first call after the reload meets a refusal of the connectivity software, and fails; the
// next one registers the listener again.
class DeviceEventsAfterARefusal : public DeviceEvents,
                                  public testing::WithParamInterface<phone::Function> {};

TEST_P(DeviceEventsAfterARefusal, AreHeardAgainFromTheNextCallOn) {
    ASSERT_TRUE(phone::Release());
    ASSERT_TRUE(phone::Reload());
    // Set only after the reload, so that the refusal strikes the first attempt of GetTransfers to
    // get its connection and listener back. It is used up there, and the second call finds the
    // phone.
    phone::Fail(phone::Next(GetParam()), kTelaConnectionLost);
    EXPECT_EQ(ApiCodeOf(m_enumerator.GetTransfers().errorXml), kTelaConnectionLost);
    EXPECT_EQ(ItemsOf(m_enumerator.GetTransfers()).Count(), 1);
    UnplugAndPlug();
    EXPECT_EQ(m_events.All().size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(, DeviceEventsAfterARefusal,
                         testing::Values(phone::Function::TELAOpenDM,
                                         phone::Function::TELARegisterDMNotifyIF),
                         testing::PrintToStringParamName());

TEST_F(DeviceEvents, LetAListenerAskForTheTransferOfThePhoneThatArrived) {
    std::vector<int> transferCounts;
    m_events.OnEach([&](const Event&) {
        transferCounts.push_back(ItemsOf(m_enumerator.GetTransfers()).Count());
    });
    // Each step is waited for on its own. Were the phone plugged in again before the first
    // callback had run, that callback could already count 1 transfer instead of 0.
    m_phone.Unplug();
    ASSERT_TRUE(phone::WaitForNotifications());
    m_phone.Plug();
    ASSERT_TRUE(phone::WaitForNotifications());
    EXPECT_EQ(transferCounts, (std::vector{0, 1}));
}

TEST_F(DeviceEvents, AreLostWhileTheHostFailsAndComeAgainAfterwards) {
    for (const host::Method failing :
         {host::Method::CreateItem, host::Method::SetValue, host::Method::DispatchEvent}) {
        // The failure lasts for one round of the loop, and UnplugAndPlug waits within it, so both
        // notifications meet the failing host. Six events are lost in all, and none is delivered
        // later.
        const host::Interception refusal(failing, host::FailWith(E_OUTOFMEMORY));
        UnplugAndPlug();
    }
    EXPECT_EQ(m_events.All().size(), 0U);
    UnplugAndPlug();
    EXPECT_EQ(m_events.All().size(), 2U);
}

TEST_F(DeviceEvents, TheLastReleaseWaitsForACallbackOnAnotherThread) {
    const Signal inCallback;
    const Signal mayGoOn;
    const host::Interception hold(host::Method::CreateItem, [&](const host::Call&) {
        inCallback.Set();
        // A wait that is not answered fails the host call, so the event would be lost and the
        // count below would show it.
        return mayGoOn.Wait() ? S_OK : E_FAIL;
    });
    m_phone.Unplug();
    ASSERT_TRUE(inCallback.Wait());

    // The release has to run on a thread of its own, because it blocks until the held callback is
    // through. Still waiting after 300 ms counts as proof of that.
    const auto release = std::async(std::launch::async, [&] { m_enumerator.Release(); });
    EXPECT_EQ(release.wait_for(kTimeToGoWrong), std::future_status::timeout);
    mayGoOn.Set();
    release.wait();
    // The held event is still delivered, and only then does the release finish, with no listener
    // left behind.
    EXPECT_EQ(m_events.All().size(), 1U);
    EXPECT_EQ(m_platform.CanUnloadNow(), S_OK);
    EXPECT_EQ(phone::ListenerCount(), 0U);
}

TEST_F(DeviceEvents, TheLastReleaseMayComeFromInsideAnEventAndEndsThem) {
    const Signal bothQueued;
    m_events.OnEach([&](const Event&) {
        // Holds the first callback until the arrival is queued too, so that the release happens
        // with one notification still to come. That one must not become an event.
        EXPECT_TRUE(bothQueued.Wait());
        m_enumerator.Release();
        // The component's code is still on the stack here, so it must not report that it can be
        // unloaded. A release that waited for the running callback would be waiting for itself.
        EXPECT_EQ(m_platform.CanUnloadNow(), S_FALSE);
    });
    m_phone.Unplug();
    m_phone.Plug();
    bothQueued.Set();

    ASSERT_TRUE(m_platform.WaitUntilUnloadable());
    EXPECT_EQ(m_events.All().size(), 1U);
}

TEST_F(DeviceEvents, AnOuterObjectMayBeDestroyedFromInsideAnEvent) {
    // The fixture's own enumerator would otherwise keep the component loaded, and the wait at the
    // end could not succeed.
    m_enumerator.Release();
    OuterObject outer;
    ASSERT_EQ(CoCreateInstance(CLSID_KFileSystemTransferEnum, &outer, CLSCTX_INPROC_SERVER,
                               IID_PPV_ARGS(&outer.inner)),
              S_OK);
    EventLog events(&outer);
    // Destroys the aggregate while its inner object is still delivering the event. The log is
    // attached to the outer object, as a client of an aggregate would do it.
    events.OnEach([&](const Event&) { outer.Destroy(); });
    m_phone.Unplug();
    EXPECT_TRUE(m_platform.WaitUntilUnloadable());
}

}  // namespace
