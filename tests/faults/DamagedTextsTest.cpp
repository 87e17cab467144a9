/*
 * Feeds damaged XML to the component from two sides, the phone's capability document and the
 * host's error object, and checks that each call still ends in a result that a caller can use.
 * Both tests take an intact text, damage it in many ways and run one call for each copy, with the
 * copy in the trace. The second test gets its intact text from the component itself, by provoking
 * an error first.
 */
#include <random>
#include <stdexcept>

#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;

// The same damage on every run.
constexpr std::mt19937::result_type kSeed = 20101123;
constexpr int kChangedCopies = 150;

// The text cut at every position, and copies with one to three bytes changed.
template <class Text>
std::vector<Text> Damaged(const Text& original) {
    // The original must not be empty, since size() - 1 below would wrap around and give positions
    // outside the text. A text of n characters gives n + kChangedCopies copies: "abc" gives "",
    // "a" and "ab", then the 150 changed ones.
    std::vector<Text> copies;
    for (std::size_t length = 0; length < original.size(); ++length) {
        copies.push_back(original.substr(0, length));
    }
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<std::size_t> position(0, original.size() - 1);
    std::uniform_int_distribution<int> count(1, 3);
    // Zero is left out, so that no change puts a terminator into a wide text, which would cut it
    // short at c_str().
    std::uniform_int_distribution<int> byte(1, 255);
    for (int copy = 0; copy < kChangedCopies; ++copy) {
        Text changed = original;
        for (int change = count(random); change > 0; --change) {
            changed[position(random)] = static_cast<typename Text::value_type>(byte(random));
        }
        copies.push_back(std::move(changed));
    }
    return copies;
}

// Error XML that MSXML reads; codes that are no numbers are the damage passed on.
testing::AssertionResult IsWellFormed(const std::wstring& errorXml) try {
    ErrorEntries(errorXml);
    return testing::AssertionSuccess();
} catch (const std::logic_error&) {
    // std::invalid_argument and std::out_of_range derive from std::logic_error, so a code that
    // fails to convert still counts as well-formed, while a ComError does not.
    return testing::AssertionSuccess();
} catch (const ComError& error) {
    return testing::AssertionFailure() << error.what() << '\n' << testing::PrintToString(errorXml);
}

class DamagedTexts : public ComponentTest {
protected:
    // What the component answers a command without a collection.
    std::wstring SomeErrorXml() {
        const phone::Phone phone;
        const Outcome outcome = OpenTransfer(phone).Delete({});
        EXPECT_EQ(outcome.result, kErrorWithXml);
        return outcome.errorXml;
    }
};

TEST_F(DamagedTexts, ACapabilityDocumentGivesAnErrorOrFewerStoragesAndNeverACrash) {
    phone::Phone phone;
    const std::string original =
        "<?xml version=\"1.0\"?>\r\n<Capability Version=\"1.0\"><General>"
        "<Memory><MemType>DEV</MemType><Location>C:\\</Location><Free>1000</Free>"
        "<Used>2000</Used></Memory><Memory><MemType>MMC</MemType><Location>E:\\</Location>"
        "<Free>30000</Free><Used>40000</Used></Memory></General></Capability>\r\n";
    const Enumerator enumerator(CLSID_KFileSystemTransferEnum);
    const Item filter = Item::Create().SetText(config::SerialNumber, phone.SerialNumber());

    for (const std::string& document : Damaged(original)) {
        SCOPED_TRACE(document);
        phone.Alter([&](phone::Description& description) { description.capability = document; });
        const Outcome outcome = enumerator.GetTransfers(filter);
        if (outcome.result != S_OK) {
            EXPECT_EQ(outcome.result, kErrorWithXml);
            EXPECT_TRUE(IsWellFormed(outcome.errorXml));
            continue;
        }
        for (const Transfer& transfer : TransfersIn(outcome.items)) {
            // The intact document names two storages, DEV and MMC. Damage may hide one but must
            // not yield a third.
            EXPECT_LE(transfer.Storages().Count(), 2);
        }
    }
}

TEST_F(DamagedTexts, ErrorXmlFromTheHostEndsTheCommandWithWellFormedErrorXml) {
    const std::wstring original = SomeErrorXml();
    ASSERT_FALSE(original.empty());
    const phone::Phone phone;
    const Transfer transfer = OpenTransfer(phone);
    const Collection missingFile = CollectionOf({PhoneFileItem(LR"(C:\Data\Images\gone.jpg)")});

    for (const std::wstring& errorXml : Damaged(original)) {
        SCOPED_TRACE(testing::PrintToString(errorXml));
        // The host refuses the item's event, with this text in its error object.
        bool refused = false;
        const host::Interception refuse(host::Method::DispatchEvent, [&](const host::Call&) {
            // The exchange returns the old value: false at the first event, which is refused, and
            // true afterwards, so that later events of the same command pass.
            if (std::exchange(refused, true)) return S_OK;
            ComPtr<ICreateErrorInfo> creator;
            ComPtr<IErrorInfo> error;
            if (FAILED(CreateErrorInfo(&creator)) ||
                FAILED(creator->SetDescription(const_cast<wchar_t*>(errorXml.c_str()))) ||
                FAILED(creator.As(&error))) {
                return E_FAIL;
            }
            // COM keeps the error object per thread, so it is set here, on the thread that
            // receives the failing result.
            SetErrorInfo(0, error.Get());
            return kErrorWithXml;
        });
        const Outcome outcome = transfer.Delete(missingFile);
        EXPECT_EQ(outcome.result, kErrorWithXml);
        EXPECT_TRUE(IsWellFormed(outcome.errorXml));
    }
}

}  // namespace
